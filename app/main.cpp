// The brondix executable: the game, the headless runner, screenshots and tools.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

int main(int argc, char** argv) {
    CLI::App app{"Brondix: charge, throw, break."};
    app.set_version_flag("--version", std::string("brondix ") + BRONDIX_VERSION);
    std::string store;
    app.add_option("--store", store, "settings store file (default: $BRONDIX_STORE or $XDG_DATA_HOME/brondix)");
    CLI11_PARSE(app, argc, argv);
    if (store.empty()) store = bx::SettingsStore::DefaultPath();
    bx::SettingsStore settings(store);
    bx::Log().info("store: {}", settings.Path());
    return 0;
}
