#pragma once
// Sprites are vector art: content/sprites/<name>.svg, where the name is used as it stands
// (spaces and parentheses included: "coin (1)"). Each file is parsed once; rasterising happens
// at the pixel size a sprite is drawn at and is cached by the renderer, not here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace bx {

class SvgSprites {
public:
    static SvgSprites& Global();
    ~SvgSprites();

    std::string PathOf(const std::string& name) const;
    bool Has(const std::string& name);
    // The document's own size in pixels; {0, 0} for an unknown sprite.
    Vec2 NativeSize(const std::string& name);
    // Straight-alpha pixels, 0xAARRGGBB per pixel, rows top to bottom; false for an unknown sprite.
    bool Rasterize(const std::string& name, int width, int height, std::vector<uint32_t>& out);
    // Forgets parsed documents (the content root changed).
    void Reset();

private:
    struct Doc {
        void* handle = nullptr;  // RsvgHandle
        Vec2 size{};
    };
    Doc* Load(const std::string& name);
    std::map<std::string, Doc> _docs;
};

}  // namespace bx
