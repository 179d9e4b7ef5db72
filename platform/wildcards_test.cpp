/*
 * Checks the expansion without a file system. A fake directory supplies the finder and records
 * each pattern it is asked for, and a small encoder stands for code page 932. The tests feed both
 * to expand_wildcards and compare the whole resulting list, program name included.
 */
#include "platform/wildcards.h"

#include <gtest/gtest.h>

#include <map>

namespace qm {
namespace {

// Stands for the directory search: a pattern gives the names listed for
// it, in the order given (a file system's order, not sorted).
struct FakeDirectory {
  std::map<std::u16string, std::vector<std::u16string>> listings;
  // Every pattern asked for, in order, so that a test can also show that no search took place.
  std::vector<std::u16string> searched;

  // The finder holds a pointer to this object, which must outlive it.
  MatchFinder finder() {
    return [this](const std::u16string& pattern) {
      searched.push_back(pattern);
      auto it = listings.find(pattern);
      return it == listings.end() ? std::vector<std::u16string>{} : it->second;
    };
  }
};

// ASCII as itself; the two full-width characters used below as their
// code page 932 bytes, whose order differs from their UTF-16 order.
std::string encode(std::u16string_view name) {
  std::string out;
  for (char16_t c : name) {
    // In UTF-16 this is U+FF21, after U+30A2 below; in bytes 82 60 comes before 83 41.
    if (c == u'Ａ') {
      out += "\x82\x60";
    } else if (c == u'ア') {
      out += "\x83\x41";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Puts the program name in front, because the first argument is never expanded.
std::vector<CommandLineArgument> typed(std::initializer_list<CommandLineArgument> args) {
  std::vector<CommandLineArgument> all{{u"qmview", false}};
  all.insert(all.end(), args);
  return all;
}

using Names = std::vector<std::string>;

TEST(ExpandWildcards, ReplacesAPatternByItsMatchesInByteOrder) {
  FakeDirectory dir;
  dir.listings[u"*.dat"] = {u"u2.dat", u".", u"B.dat", u"..", u"u10.dat", u"a.dat", u"sub.dat"};
  Names got = expand_wildcards(typed({{u"/W2", false}, {u"*.dat", false}}), dir.finder(), encode);
  // By bytes "B" (0x42) precedes "a" (0x61), and "u10" precedes "u2" as '1' is below '2'. "/W2"
  // keeps its place, as only the matches of one pattern are sorted.
  EXPECT_EQ(got, (Names{"qmview", "/W2", "B.dat", "a.dat", "sub.dat", "u10.dat", "u2.dat"}));
}

TEST(ExpandWildcards, PutsTheDriveAndDirectoryPartInFront) {
  FakeDirectory dir;
  dir.listings[u"data\\u?.dat"] = {u"u2.dat", u"u1.dat"};
  dir.listings[u"C:*.dat"] = {u"x.dat"};
  // Mixed separators: the part kept in front runs to the last of them, "C:\a/b\".
  dir.listings[u"C:\\a/b\\*"] = {u"y"};
  Names got = expand_wildcards(
      typed({{u"data\\u?.dat", false}, {u"C:*.dat", false}, {u"C:\\a/b\\*", false}}), dir.finder(),
      encode);
  EXPECT_EQ(got, (Names{"qmview", "data\\u1.dat", "data\\u2.dat", "C:x.dat", "C:\\a/b\\y"}));
}

TEST(ExpandWildcards, SortsByTheBytesTheProgramSees) {
  FakeDirectory dir;
  // Listed in neither order: sorting the UTF-16 names would put U+30A2 before U+FF21, the reverse
  // of what is expected here.
  dir.listings[u"*.dat"] = {u"ア.dat", u"Ａ.dat", u"z.dat"};
  Names got = expand_wildcards(typed({{u"*.dat", false}}), dir.finder(), encode);
  EXPECT_EQ(got, (Names{"qmview", "z.dat", "\x82\x60.dat", "\x83\x41.dat"}));
}

TEST(ExpandWildcards, LeavesQuotedPlainAndUnmatchedArgumentsAsTyped) {
  FakeDirectory dir;
  dir.listings[u"*.dat"] = {u"a.dat"};
  dir.listings[u"only-dots*"] = {u".", u".."};
  // The same pattern comes twice, quoted and bare: only the bare one, at the end, becomes "a.dat".
  Names got = expand_wildcards(typed({{u"*.dat", true},
                                      {u"plain.dat", false},
                                      {u"*.none", false},
                                      {u"only-dots*", false},
                                      {u"*.dat", false}}),
                               dir.finder(), encode);
  EXPECT_EQ(got, (Names{"qmview", "*.dat", "plain.dat", "*.none", "only-dots*", "a.dat"}));
  // Neither the quoted nor the plain argument is searched for.
  EXPECT_EQ(dir.searched, (std::vector<std::u16string>{u"*.none", u"only-dots*", u"*.dat"}));
}

TEST(ExpandWildcards, NeverExpandsTheProgramName) {
  FakeDirectory dir;
  dir.listings[u"q*"] = {u"qmview.exe"};
  // Passed without typed(), so that the pattern itself stands in the program name's place, though
  // the directory has a match for it.
  Names got = expand_wildcards({{u"q*", false}}, dir.finder(), encode);
  EXPECT_EQ(got, (Names{"q*"}));
}

TEST(DirectoryPart, EndsAtTheLastSeparatorOrDrive) {
  EXPECT_EQ(directory_part(u"*.dat"), u"");
  EXPECT_EQ(directory_part(u"C:*.dat"), u"C:");
  EXPECT_EQ(directory_part(u"a\\b/c\\*.dat"), u"a\\b/c\\");
  EXPECT_EQ(directory_part(u"\\\\host\\share\\*"), u"\\\\host\\share\\");
  // In code page 932 the second byte of this character is 0x5C, a backslash; in UTF-16 it is one
  // unit and cannot be taken for a separator.
  EXPECT_EQ(directory_part(u"表\\*.dat"), u"表\\");
}

}  // namespace
}  // namespace qm
