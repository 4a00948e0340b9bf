#pragma once
// The views a screenshot of the menu scene can open: the level list, the quit question, the coin
// shop, the online reward, the lucky coins rolling after their video, the daily bonus, the lucky
// spin, and the lucky spin turning (a spin started at once).
#include <string>
#include <vector>

namespace brondix {

const std::vector<std::string>& MenuViews();

// Opens `view` on the running menu scene (none: the title panel). The daily dialog a fresh store
// opens by itself is closed for every other view, so each picture shows one panel.
void ApplyMenuView(const std::string& view);

}  // namespace brondix
