#include "platform/embedded_catalogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(ChooseCatalog, TakesTheFirstLanguageWithACatalogAsGettextDoes) {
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
    for (const std::string& language : c.languages) shown += language + ":";
    if (c.chosen == nullptr) {
      EXPECT_EQ(got, nullptr) << shown;
    } else {
      ASSERT_NE(got, nullptr) << shown;
      EXPECT_EQ(got->mo, c.chosen) << shown;
    }
  }
}

}  // namespace
}  // namespace qm
