// Every test process runs without a display, a sound device or the player's own store. Values
// already in the environment win, so a developer can point a run elsewhere. A failed assert
// throws, which fails the test that hit it instead of aborting the whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "assert_failure.h"
#include "engine/core/assert.h"

namespace {

[[noreturn]] void ThrowAssertFailure(const bx::AssertInfo& a) {
    throw bx::test::AssertFailure("assertion failed: " + std::string(a.expression) + " (" + a.file + ":" +
                                  std::to_string(a.line) + "): " + std::string(a.message));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("brondix-test-" + std::to_string(getpid()))).string();
    const std::pair<const char*, std::string> defaults[] = {
        {"SDL_VIDEODRIVER", "offscreen"},
        {"SDL_RENDER_DRIVER", "software"},
        {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"ALSOFT_DRIVERS", "null"},
        {"BRONDIX_AUDIO", "null"},
        {"XDG_DATA_HOME", data},
        {"BRONDIX_STORE", data + "/settings.db"},
    };
    for (const auto& [name, value] : defaults) setenv(name, value.c_str(), 0);
    bx::SetAssertHandler(&ThrowAssertFailure);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return result;
}
