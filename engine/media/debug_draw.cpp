/*
 * Holds the one shared shape queue, built on first use.
 */
#include "engine/media/debug_draw.h"

namespace bx {

DebugDraw& DebugDraw::Global() {
    static DebugDraw d;
    return d;
}

}  // namespace bx
