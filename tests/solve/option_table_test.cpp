// pipola-solve's options come from one table: every row is taken by the parser and shown by
// --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve/solve_options.h"

namespace {

TEST(SolveOptionTable, EveryRowIsTakenAndShown)
{
    const std::string help = solve::help_text();
    for (const options::Option& o : solve::option_table().options) {
        SCOPED_TRACE(o.name);
        const std::string option = std::string("--") + o.name;
        EXPECT_NE(help.find(option + (o.value_name ? std::string(" ") + o.value_name : "")), std::string::npos);
        std::vector<const char*> argv{"pipola-solve", option.c_str()};
        if (o.value_name) argv.push_back("1");
        argv.push_back("def.dat");
        solve::Options parsed;
        std::string error;
        EXPECT_TRUE(solve::parse_options(static_cast<int>(argv.size()), argv.data(), parsed, error)) << error;
    }
    // An option too long for the first 24 characters has a line of its own.
    EXPECT_NE(help.find("\n      --write-scripts DIR\n                        write a pipola-headless script"),
              std::string::npos)
        << help;
}

}  // namespace
