// Lazy texture upload: images and the font are read before the display exists.
#include "platform/gl/GlTexture.h"
#include <GL/gl.h>
#include <cstring>

namespace {

// Unsized layouts only: WebGL 1 refuses sized ones. Coverage is kept as white luminance with the
// coverage as alpha, so the vertex colour tints glyphs; a bare alpha texture draws black under the
// browser's fixed-function emulation.
GLenum layoutOf(tGlTexture::tFormat format) {
    return format == tGlTexture::tFormat::RGBA ? GL_RGBA : GL_LUMINANCE_ALPHA;
}
size_t texelBytes(tGlTexture::tFormat format) { return format == tGlTexture::tFormat::RGBA ? 4 : 2; }

}  // namespace

void tGlTexture::bind(bool smooth) {
    if (id == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        id = name;
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum layout = layoutOf(format);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(layout), width, height, 0, layout, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
        pixels.clear();
        pixels.shrink_to_fit();
    } else {
        glBindTexture(GL_TEXTURE_2D, id);
    }
    const int filter = smooth ? GL_LINEAR : GL_NEAREST;
    if (filter != boundFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        boundFilter = filter;
    }
}

void tGlTexture::write(int x, int y, int w, int h, const uint8_t* texels) {
    std::vector<uint8_t> whiteWithCoverage;
    if (format == tFormat::COVERAGE) {
        whiteWithCoverage.assign(size_t(w) * size_t(h) * 2, 255);
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) whiteWithCoverage[2 * i + 1] = texels[i];
        texels = whiteWithCoverage.data();
    }
    const size_t bytes = texelBytes(format);
    if (id == 0) {
        if (pixels.empty()) pixels.assign(size_t(width) * size_t(height) * bytes, 0);
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels[(size_t(y + row) * size_t(width) + size_t(x)) * bytes], texels + size_t(row) * size_t(w) * bytes,
                        size_t(w) * bytes);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, layoutOf(format), GL_UNSIGNED_BYTE, texels);
}
