// The voxa executable plays against the desktop SDK, which answers as its options say.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct VoxaRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

VoxaRun RunVoxa(const std::string& arguments) {
    const std::string command = VOXA_EXECUTABLE " --headless --frames 3 " + arguments + " 2>&1";
    VoxaRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VoxaSdkOptionsTest, TheDesktopSdkAnswersAsTheOptionsSay) {
    struct Case {
        const char* arguments;
        const char* line;
    };
    for (const Case& c : {
             Case{"", "Desktop SDK: channel 'desktop', rewarded videos ready"},
             Case{"--video-ready no --channel xiaomiAd",
                  "Desktop SDK: channel 'xiaomiAd', rewarded videos not ready"},
             Case{"--video-ready yes --channel oppoAd",
                  "Desktop SDK: channel 'oppoAd', rewarded videos ready"},
         }) {
        SCOPED_TRACE(c.arguments);
        const VoxaRun run = RunVoxa(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Java back-end: desktop host"), std::string::npos);
    }
}

TEST(VoxaSdkOptionsTest, AVideoReadinessOtherThanYesOrNoIsRefused) {
    const VoxaRun run = RunVoxa("--video-ready maybe");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--video-ready"), std::string::npos) << run.output;
}

}  // namespace
