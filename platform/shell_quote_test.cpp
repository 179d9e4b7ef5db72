/*
 * Pins which names pass through bare and how each system's shell quotes the rest.
 */
#include "platform/shell_quote.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(QuotedForShell, PlainNamesAsTheyAreOthersQuoted) {
  EXPECT_EQ(quoted_for_shell("examples/blue_falcon.dat"), "examples/blue_falcon.dat");
  EXPECT_EQ(quoted_for_shell("-W2"), "-W2");
#ifdef _WIN32
  EXPECT_EQ(quoted_for_shell("my unit.dat"), "\"my unit.dat\"");
  EXPECT_EQ(quoted_for_shell(""), "\"\"");
#else
  EXPECT_EQ(quoted_for_shell("my unit.dat"), "'my unit.dat'");
  // The quote in "it's" closes the string, stands escaped and opens it again; $ and ; need only
  // the quotes.
  EXPECT_EQ(quoted_for_shell("it's $HOME;.dat"), "'it'\\''s $HOME;.dat'");
  EXPECT_EQ(quoted_for_shell("ユニット.dat"), "'ユニット.dat'");
  EXPECT_EQ(quoted_for_shell(""), "''");
#endif
}

}  // namespace
}  // namespace qm
