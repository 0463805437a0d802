// The voxa executable plays against the desktop SDK, which answers as its options say.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/RunCommand.h"

namespace {

// Standard output and error together.
voxa::test::CommandResult RunVoxa(const std::string& arguments) {
    // VOXA_EXECUTABLE must be a string literal, since it is joined to the next one at compile
    // time. Three frames make the run end by itself.
    return voxa::test::RunCommand(VOXA_EXECUTABLE " --headless --frames 3 " + arguments + " 2>&1");
}

TEST(VoxaSdkOptionsTest, TheDesktopSdkAnswersAsTheOptionsSay) {
    struct Case {
        const char* arguments;
        const char* line;
    };
    // The first case passes no options and so pins the defaults: channel 'desktop' with videos
    // ready. The others change both settings at once, with a different channel each.
    for (const Case& c : {
             Case{"", "Desktop SDK: channel 'desktop', rewarded videos ready"},
             Case{"--video-ready no --channel xiaomiAd",
                  "Desktop SDK: channel 'xiaomiAd', rewarded videos not ready"},
             Case{"--video-ready yes --channel oppoAd",
                  "Desktop SDK: channel 'oppoAd', rewarded videos ready"},
         }) {
        SCOPED_TRACE(c.arguments);
        const voxa::test::CommandResult run = RunVoxa(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        // The line is searched for anywhere in the output, so other log lines around it do not
        // matter.
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Java back-end: desktop host"), std::string::npos);
    }
}

TEST(VoxaSdkOptionsTest, AVideoReadinessOtherThanYesOrNoIsRefused) {
    const voxa::test::CommandResult run = RunVoxa("--video-ready maybe");
    EXPECT_NE(run.exitCode, 0);
    // A failing exit code alone could have another cause; the output must also name the refused
    // option.
    EXPECT_NE(run.out.find("--video-ready"), std::string::npos) << run.out;
}

}  // namespace
