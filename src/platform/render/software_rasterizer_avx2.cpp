// The quads drawn with AVX2, eight pixels at a time; this file alone is built with -mavx2 and is
// called only where the processor has it.
#if defined(VELLOMAR_HAS_AVX2_RASTERIZER)
#include <SDL.h>

#include "platform/render/quad_raster.h"

namespace vellomar {

void DrawQuadsAvx2(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                   int vertexCount, const RowShare& share) {
  DrawQuads(target, source, vertices, vertexCount, share);
}

}  // namespace vellomar
#endif
