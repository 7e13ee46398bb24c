// Textures of the OpenGL drawing layer; pixels wait in memory until a context can take them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct tGlTexture {
    enum class tFormat { RGBA, COVERAGE };

    unsigned id = 0;  // 0 until uploaded
    int width = 0, height = 0;
    tFormat format = tFormat::RGBA;
    bool filtered = true;  // smoothed when drawn off the pixel grid
    bool opaque = false;   // every texel has full alpha: alpha blending at alpha 1 changes nothing
    std::vector<uint8_t> pixels;  // released once uploaded

    // Uploads on first use (needs a current context), then binds with the given sampling.
    void bind(bool smooth);
    // Replaces a rectangle of texels (rows top first, `width` texels each; four bytes for RGBA, one
    // coverage byte for COVERAGE): in memory before the upload, on the texture after it.
    void write(int x, int y, int width, int height, const uint8_t* texels);

private:
    int boundFilter = 0;
};

// What a tImage's backend points at: a texture and the part of it the image covers.
struct tGlImage {
    std::shared_ptr<tGlTexture> texture;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};
