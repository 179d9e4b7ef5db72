#include "platform/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/catalog_bytes.h"

namespace qm {
namespace {

using test::Messages;

std::string text_or_none(const char* text) { return text ? text : "(none)"; }

const std::string kPlural = std::string("one file") + '\0' + "%d files";

Messages sample() {
  return {{"", "Language: ja\nPlural-Forms: nplurals=1; plural=0;\n"},
          {"help", "ヘルプ"},
          {"hint: ", "ヒント: "},
          {kPlural, "%d 個のファイル"},
          {"zebra", "シマウマ"}};
}

TEST(MoCatalog, FindsEachMessageInEitherByteOrder) {
  for (bool big_endian : {false, true}) {
    const std::string bytes = test::catalog_bytes(sample(), big_endian);
    std::optional<MoCatalog> catalog = read_mo_catalog(bytes);
    ASSERT_TRUE(catalog);
    EXPECT_EQ(text_or_none(mo_text(*catalog, "help")), "ヘルプ");
    EXPECT_EQ(text_or_none(mo_text(*catalog, "hint: ")), "ヒント: ");
    EXPECT_EQ(text_or_none(mo_text(*catalog, "zebra")), "シマウマ");
    for (const char* missing : {"", "hint", "hint:  ", "a", "zz", "one file%d files"}) {
      EXPECT_EQ(mo_text(*catalog, missing), nullptr) << missing;
    }
    // A message with a plural is found by its singular, in the one form
    // of the header's rule.
    EXPECT_EQ(text_or_none(mo_text(*catalog, "one file")), "%d 個のファイル");
    for (unsigned long n : {0ul, 1ul, 2ul, 1000ul}) {
      EXPECT_EQ(text_or_none(mo_plural(*catalog, "one file", n)), "%d 個のファイル");
    }
  }
}

TEST(MoCatalog, TakesThePluralFormTheRuleGives) {
  const std::string forms = std::string("plik") + '\0' + "pliki" + '\0' + "plików";
  const std::string polish =
      "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
      "n%100>=20) ? 1 : 2);\n";
  const std::string polish_catalog = test::catalog_bytes({{"", polish}, {kPlural, forms}});
  std::optional<MoCatalog> catalog = read_mo_catalog(polish_catalog);
  ASSERT_TRUE(catalog);
  for (auto [n, form] : {std::pair{1ul, "plik"},
                         {2ul, "pliki"},
                         {5ul, "plików"},
                         {22ul, "pliki"},
                         {12ul, "plików"}}) {
    EXPECT_EQ(text_or_none(mo_plural(*catalog, "one file", n)), form) << n;
  }
  // Without a header, or with a rule that does not read, gettext's own
  // rule of two forms.
  const std::string two = std::string("eins") + '\0' + "mehr";
  for (const char* header : {"", "Plural-Forms: nplurals=2; plural=n +;\n"}) {
    const std::string plain_catalog = test::catalog_bytes({{"", header}, {kPlural, two}});
    std::optional<MoCatalog> plain = read_mo_catalog(plain_catalog);
    ASSERT_TRUE(plain);
    EXPECT_EQ(text_or_none(mo_plural(*plain, "one file", 1)), "eins");
    EXPECT_EQ(text_or_none(mo_plural(*plain, "one file", 3)), "mehr");
  }
  // A rule naming a form the message does not hold gives none.
  const std::string short_catalog = test::catalog_bytes({{"", polish}, {kPlural, "plik"}});
  std::optional<MoCatalog> short_forms = read_mo_catalog(short_catalog);
  ASSERT_TRUE(short_forms);
  EXPECT_EQ(mo_plural(*short_forms, "one file", 5), nullptr);
}

// The Plural-Forms line read as gettext reads it: a setting at the start
// of the line or after a ';' with or without a blank, a name followed by
// anything but '=' being no setting; a line without both settings, or
// whose count is no number above 0, keeps gettext's own rule of two forms.
TEST(MoCatalog, ReadsThePluralFormsLineAsGettextDoes) {
  const std::string three = std::string("eins") + '\0' + "zwei" + '\0' + "drei";
  struct Case {
    const char* header;  // nullptr: no header at all
    const char* forms;   // for n = 0, 1, 2
  };
  const Case cases[] = {
      {nullptr, "zwei eins zwei"},
      {"Plural-Forms:nplurals=3;plural=n;\n", "eins zwei drei"},
      {"Plural-Forms: nplurals=3;plural=n==2;\n", "eins eins zwei"},
      {"Plural-Forms: nplurals =3; plural=n;\n", "zwei eins zwei"},
      {"Plural-Forms: nplurals=3;\n", "zwei eins zwei"},
      {"Plural-Forms: plural=n;\n", "zwei eins zwei"},
      {"Plural-Forms: nplurals=x; plural=n;\n", "zwei eins zwei"},
      {"Plural-Forms: nplurals=0; plural=n;\n", "zwei eins zwei"},
      // A form past the catalog's count, or a rule that cannot be worked
      // out for n (1/0), takes the first form.
      {"Plural-Forms: nplurals=2; plural=n;\n", "eins zwei eins"},
      {"Plural-Forms: nplurals=3; plural=1/n;\n", "eins zwei eins"},
  };
  for (const Case& c : cases) {
    Messages messages = {{kPlural, three}};
    if (c.header != nullptr) messages.push_back({"", c.header});
    const std::string bytes = test::catalog_bytes(messages);
    std::optional<MoCatalog> catalog = read_mo_catalog(bytes);
    ASSERT_TRUE(catalog) << (c.header ? c.header : "no header");
    std::string forms;
    for (unsigned long n : {0ul, 1ul, 2ul}) {
      forms += (n == 0 ? "" : " ") + text_or_none(mo_plural(*catalog, "one file", n));
    }
    EXPECT_EQ(forms, c.forms) << (c.header ? c.header : "no header");
  }
}

// An empty translation, or an empty form, is none: the English words stay.
TEST(MoCatalog, AnEmptyTranslationIsNone) {
  const std::string bytes = test::catalog_bytes({{"", "Plural-Forms: nplurals=2; plural=n != 1;\n"},
                                                 {"help", ""},
                                                 {kPlural, std::string("eine Datei") + '\0'}});
  std::optional<MoCatalog> catalog = read_mo_catalog(bytes);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(mo_text(*catalog, "help"), nullptr);
  EXPECT_EQ(text_or_none(mo_plural(*catalog, "one file", 1)), "eine Datei");
  EXPECT_EQ(mo_plural(*catalog, "one file", 2), nullptr);
  EXPECT_EQ(mo_plural(*catalog, "", 1), nullptr);  // the header
  EXPECT_EQ(mo_plural(*catalog, "no file", 1), nullptr);
}

TEST(MoCatalog, RefusesBytesThatAreNoWholeCatalog) {
  const std::string bytes = test::catalog_bytes(sample());
  // Every string ends the file, so every shorter prefix cuts one.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(read_mo_catalog(std::string_view(bytes).substr(0, size))) << size;
  }
  std::string wrong_magic = bytes;
  wrong_magic[0] = 'x';
  EXPECT_FALSE(read_mo_catalog(wrong_magic));
  std::string later_revision = bytes;
  later_revision[6] = 2;
  EXPECT_FALSE(read_mo_catalog(later_revision));
  std::string no_nul = bytes;
  no_nul.back() = 'x';
  EXPECT_FALSE(read_mo_catalog(no_nul));
  for (std::size_t word : {8, 12, 16, 28 + 4, 28 + 8 * 5}) {  // count, tables, a length, an offset
    std::string broken = bytes;
    test::put_catalog_word(broken, word, 0xFFFFFFF0u, false);
    EXPECT_FALSE(read_mo_catalog(broken)) << word;
  }
}

}  // namespace
}  // namespace qm
