/*
 * Splits the object's children into pages and shows one page of them. The arrow handlers and
 * OnCreate all end in ShowPage, which alone sets the page number and brings the tiles, arrows and
 * label into line with it.
 */
#include "game/menus/map_pages.h"

#include <algorithm>

#include "engine/core/object.h"

namespace brondix {

int MapPages::pages() const {
    const int tiles = int(object()->childCount());
    // Rounds up, so a part-filled page counts: 17 tiles at 8 a page give 24 / 8 = 3. An empty list
    // still has one page.
    return std::max(1, (tiles + pageSize - 1) / std::max(1, pageSize));
}

void MapPages::ShowPage(int page) {
    _page = std::clamp(page, 0, pages() - 1);
    const int size = std::max(1, pageSize);
    for (size_t i = 0; i < object()->childCount(); ++i) object()->Child(i)->SetActive(int(i) / size == _page);
    if (bx::Object* prev = prevButton.get()) prev->SetActive(_page > 0);
    if (bx::Object* next = nextButton.get()) next->SetActive(_page < pages() - 1);
    if (bx::Label* label = pageLabel.get()) {
        // One page needs no count.
        label->object()->SetActive(pages() > 1);
        label->text = std::to_string(_page + 1) + " / " + std::to_string(pages());
    }
}

void MapPages::OnCreate() {
    BindMethod("NextPage", [this] { NextPage(); });
    BindMethod("PrevPage", [this] { PrevPage(); });
    ShowPage(0);
}

void MapPages::Read(bx::FieldReader& r) {
    r("pageSize", pageSize)("prevButton", prevButton)("nextButton", nextButton)("pageLabel", pageLabel);
    r.Require("pageSize", pageSize > 0, "a page holds at least one tile");
}

}  // namespace brondix
