#pragma once

struct SDL_Surface;
struct SDL_Vertex;

namespace vellomar {

// Draws textured, tinted quads straight into an RGBA32 surface with alpha blending, far
// faster than a general triangle rasteriser: every quad the renderer makes is a
// parallelogram (sprites, rectangles, lines, glyphs) of one colour, sampled nearest.
// Vertices come four per quad: top-left, top-right, bottom-right, bottom-left before any
// turn. A pixel is covered when its centre lies inside the quad.
void RasterizeQuads(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                    int vertexCount);

}  // namespace vellomar
