#include "platform/plural_rule.h"

#include <cctype>

namespace qm {
namespace {

// A recursive descent over the text, evaluating as it reads; every
// operand is evaluated, as the rules have no side effects.
class Evaluator {
 public:
  Evaluator(std::string_view text, unsigned long n) : text_(text), n_(n) {}

  std::optional<unsigned long> whole() {
    std::optional<unsigned long> value = conditional();
    skip_blanks();
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Deep enough for any rule written by hand, shallow enough for the stack.
  static constexpr int kMaxDepth = 64;
  using Value = std::optional<unsigned long>;

  Value conditional() {
    if (++depth_ > kMaxDepth) return std::nullopt;
    Value test = binary(0);
    if (test && take("?")) {
      Value yes = conditional();
      Value no = take(":") ? conditional() : std::nullopt;
      test = yes && no ? (*test != 0 ? yes : no) : std::nullopt;
    }
    --depth_;
    return test;
  }

  // The binary operators by precedence, loosest first.
  Value binary(int level) {
    static constexpr std::string_view kLevels[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == 6) return unary();
    Value left = binary(level + 1);
    while (left) {
      std::string_view op;
      for (std::string_view candidate : kLevels[level]) {
        if (!candidate.empty() && take(candidate)) {
          op = candidate;
          break;
        }
      }
      if (op.empty()) break;
      Value right = binary(level + 1);
      left = right ? apply(op, *left, *right) : std::nullopt;
    }
    return left;
  }

  static Value apply(std::string_view op, unsigned long a, unsigned long b) {
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (b == 0) return std::nullopt;
    return op == "/" ? a / b : a % b;
  }

  Value unary() {
    if (take("!")) {
      if (++depth_ > kMaxDepth) return std::nullopt;
      Value operand = unary();
      --depth_;
      return operand ? Value(*operand == 0) : std::nullopt;
    }
    if (take("(")) {
      Value inner = conditional();
      return inner && take(")") ? inner : std::nullopt;
    }
    if (take("n")) return n_;
    skip_blanks();
    if (pos_ == text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    unsigned long number = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      number = number * 10 + static_cast<unsigned long>(text_[pos_++] - '0');
    }
    return number;
  }

  // Takes token where the text goes on with it. "<" is not taken from
  // "<=", which its level tries first; "!" is not taken from "!=".
  bool take(std::string_view token) {
    skip_blanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    if (token == "!" && text_.substr(pos_, 2) == "!=") return false;
    pos_ += token.size();
    return true;
  }

  void skip_blanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string_view text_;
  unsigned long n_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

std::optional<unsigned long> plural_index(std::string_view rule, unsigned long n) {
  return Evaluator(rule, n).whole();
}

}  // namespace qm
