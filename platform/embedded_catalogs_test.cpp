/*
 * Checks the choice of a language against a small list of names, then takes the process-wide
 * catalog through a series of switches. The steps of the second test build on one another: it
 * expects no catalog in use at its start and puts English back at its end.
 */
#include "platform/embedded_catalogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/catalog_bytes.h"
#include "support/failing_allocation.h"

namespace qm {
namespace {

TEST(ChooseCatalog, TakesTheFirstLanguageWithACatalogAsGettextDoes) {
  // The second fields are mere labels: choose_catalog compares names and never parses the bytes.
  const EmbeddedCatalog catalogs[] = {{"ja", "1"}, {"pt_BR", "2"}, {"pt", "3"}, {"sr@latin", "4"}};
  struct Case {
    std::vector<std::string> languages;
    const char* chosen;  // the catalog's bytes, or null for English
  } cases[] = {
      {{"ja"}, "1"},        {{"ja_JP.UTF-8"}, "1"},
      {{"ja_JP"}, "1"},     {{"fr", "ja"}, "1"},
      {{"", "ja"}, "1"},    {{"pt_BR.UTF-8"}, "2"},
      {{"pt_PT"}, "3"},     {{"sr_RS@latin"}, "4"},
      {{"sr"}, nullptr},    {{"en"}, nullptr},
      {{"en", "ja"}, "1"},  {{"C", "ja"}, nullptr},
      {{"POSIX"}, nullptr}, {{"C.UTF-8", "ja"}, nullptr},
      {{}, nullptr},        {{"jab"}, nullptr},
  };
  for (const Case& c : cases) {
    const EmbeddedCatalog* got = choose_catalog(catalogs, c.languages);
    std::string shown;
    // The colon makes an empty name visible: {"", "ja"} shows as ":ja:".
    for (const std::string& language : c.languages) shown += language + ":";
    if (c.chosen == nullptr) {
      EXPECT_EQ(got, nullptr) << shown;
    } else {
      ASSERT_NE(got, nullptr) << shown;
      EXPECT_EQ(got->mo, c.chosen) << shown;
    }
  }
}

// The catalog in use speaks for the languages given, in place of the one
// before; English where none fits and where memory runs out reading it.
TEST(UseEmbeddedCatalog, SpeaksTheChosenCatalogAndEnglishOtherwise) {
  using namespace std::string_literals;
  // Named strings, since the catalog in use points into them; the s suffix keeps the text after
  // the NUL.
  const std::string ja = test::catalog_bytes({{"", "Plural-Forms: nplurals=1; plural=0;\n"},
                                              {"help", "ヘルプ"},
                                              {"one\0more"s, "いくつも"}});
  // A rule too long to be kept without an allocation of its own.
  const std::string de =
      test::catalog_bytes({{"", "Plural-Forms: nplurals=2; plural=(n == 1) ? 0 : 1;\n"},
                           {"help", "Hilfe"},
                           {"one\0more"s, "eins\0mehr"s}});
  const EmbeddedCatalog catalogs[] = {{"ja", ja}, {"de", de}};
  auto words = [] {
    const char* help = embedded_text("help");
    const char* one = embedded_plural("one", 1);
    const char* more = embedded_plural("one", 2);
    return std::string(help ? help : "-") + "|" + (one ? one : "-") + "|" + (more ? more : "-");
  };
  EXPECT_EQ(words(), "-|-|-");
  use_embedded_catalog(catalogs, {"ja_JP.UTF-8"});
  // The rule plural=0 gives form 0 for 1 and for 2, hence the same word twice.
  EXPECT_EQ(words(), "ヘルプ|いくつも|いくつも");
  use_embedded_catalog(catalogs, {"de"});
  EXPECT_EQ(words(), "Hilfe|eins|mehr");
  EXPECT_EQ(embedded_text("unknown"), nullptr);
  use_embedded_catalog(catalogs, {"fr"});
  EXPECT_EQ(words(), "-|-|-");
  // Puts a catalog in use again, so that the failing switch below has one to drop.
  use_embedded_catalog(catalogs, {"ja"});
  // Built before allocations fail, so that the failure falls inside use_embedded_catalog.
  const std::vector<std::string> german = {"de"};
  {
    test::FailingAllocation failing;
    use_embedded_catalog(catalogs, german);
    EXPECT_TRUE(failing.failed());
  }
  // Asked after the scope has ended, as words() builds strings itself.
  EXPECT_EQ(words(), "-|-|-");
  // Leaves no view into ja or de, which end with this test.
  use_embedded_catalog(catalogs, {});
}

}  // namespace
}  // namespace qm
