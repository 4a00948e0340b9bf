/*
 * Turns named SVG files into pixel arrays, keeping each parsed document and its size in a map.
 * Has, NativeSize and Rasterize all go through Load, which parses a file on first request and
 * answers from the map afterwards. Reset drops every entry, failures included, so the next request
 * reads the disk again.
 */
#include "engine/media/svg_sprites.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace bx {

SvgSprites& SvgSprites::Global() {
    static SvgSprites s;
    return s;
}

SvgSprites::~SvgSprites() { Reset(); }

// The map holds bare handles, so each reference is released before the entries go. Pointers
// returned by Load are dead after this.
void SvgSprites::Reset() {
    for (auto& [name, doc] : _docs)
        if (doc.handle) g_object_unref(static_cast<RsvgHandle*>(doc.handle));
    _docs.clear();
}

std::string SvgSprites::PathOf(const std::string& name) const {
    return Templates::Global().ContentRoot() + "/sprites/" + name + ".svg";
}

SvgSprites::Doc* SvgSprites::Load(const std::string& name) {
    auto it = _docs.find(name);
    if (it != _docs.end()) return it->second.handle ? &it->second : nullptr;
    Doc& doc = _docs[name];  // an empty entry remembers a failure, so it is reported once
    if (name.empty()) return nullptr;
    std::string path = PathOf(name);
    // A missing file also leaves its empty entry behind, so one added later is not seen until
    // Reset.
    if (!std::filesystem::exists(path)) return nullptr;  // the caller reports it where it matters
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        Log().warn("sprite \"{}\": {} does not parse: {}", name, path, err ? err->message : "unknown error");
        if (err) g_error_free(err);
        return nullptr;
    }
    double w = 0, h2 = 0;
    // Without a usable pixel size the viewBox stands in, so a box 32 wide and 16 high gives 32 by
    // 16, and failing that 64 by 64. Both sides end up positive, which Rasterize relies on when it
    // divides by them.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2) || w <= 0 || h2 <= 0) {
        gboolean hasW, hasH, hasBox;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox && box.width > 0 && box.height > 0) {
            w = box.width;
            h2 = box.height;
        } else {
            w = h2 = 64;
        }
    }
    doc.handle = h;
    doc.size = {float(w), float(h2)};
    return &doc;
}

bool SvgSprites::Has(const std::string& name) { return Load(name) != nullptr; }

Vec2 SvgSprites::NativeSize(const std::string& name) {
    Doc* d = Load(name);
    return d ? d->size : Vec2{};
}

bool SvgSprites::Rasterize(const std::string& name, int width, int height, std::vector<uint32_t>& out) {
    Doc* d = Load(name);
    if (!d || width <= 0 || height <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Stretched to the size asked for, as a quad would stretch it; librsvg alone would keep the aspect.
    cairo_scale(cr, double(width) / double(d->size.x), double(height) / double(d->size.y));
    // The viewport stays in the document's own units because the scale above does the stretching:
    // a 64 by 32 document drawn at 128 by 128 is scaled by 2 and 4.
    RsvgRectangle viewport{0, 0, double(d->size.x), double(d->size.y)};
    GError* err = nullptr;
    bool ok = rsvg_handle_render_document(static_cast<RsvgHandle*>(d->handle), cr, &viewport, &err);
    if (!ok) {
        Log().warn("sprite \"{}\": rendering failed: {}", name, err ? err->message : "unknown error");
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the image memory before its bytes are read directly.
    cairo_surface_flush(surface);
    // The output is resized only on success, so a failed render leaves the caller's vector as it
    // was.
    if (ok) {
        // Cairo keeps premultiplied alpha in native-endian words; straighten it for the texture.
        out.resize(size_t(width) * size_t(height));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Cairo's rows may be padded, so they are stepped by stride in bytes, while the output is
        // packed at width pixels per row.
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            uint32_t* dst = out.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) {
                uint32_t p = row[x];
                uint32_t a = p >> 24;
                if (a == 0) {
                    dst[x] = 0;
                } else if (a == 255) {
                    dst[x] = p;
                } else {
                    // Dividing by alpha undoes the premultiplying: 64 at alpha 128 becomes 127. A
                    // channel above its alpha would pass 255 and spill into its neighbour, hence
                    // the cap below.
                    uint32_t r = ((p >> 16) & 0xFF) * 255 / a, g = ((p >> 8) & 0xFF) * 255 / a, b = (p & 0xFF) * 255 / a;
                    dst[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
                }
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace bx
