#pragma once
// Pages of the level list: the children of its object are the tiles, `pageSize` of them shown at
// a time (a grid on the same object lays out the shown ones). The arrows turn the pages and hide
// themselves at either end; the label reads "page / pages".
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"

namespace bx {
class Object;
}

namespace brondix {

class MapPages : public bx::Component {
public:
    int pageSize = 8;
    bx::Link<bx::Object> prevButton, nextButton;
    bx::Link<bx::Label> pageLabel;

    int page() const { return _page; }
    int pages() const;
    void NextPage() { ShowPage(_page + 1); }
    void PrevPage() { ShowPage(_page - 1); }
    // Clamped to the pages there are.
    void ShowPage(int page);

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

private:
    int _page = 0;
};

}  // namespace brondix
