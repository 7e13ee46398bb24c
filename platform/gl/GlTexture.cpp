// Lazy texture upload: images and the font are read before the display exists.
#include "platform/gl/GlTexture.h"
#include <GL/gl.h>
#include <cstring>

namespace {

GLenum layoutOf(tGlTexture::tFormat format) { return format == tGlTexture::tFormat::RGBA ? GL_RGBA : GL_ALPHA; }
size_t texelBytes(tGlTexture::tFormat format) { return format == tGlTexture::tFormat::RGBA ? 4 : 1; }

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
        // Coverage keeps the vertex colour and multiplies only alpha, which is how glyphs are tinted.
        glTexImage2D(GL_TEXTURE_2D, 0, format == tFormat::RGBA ? GL_RGBA8 : GL_ALPHA8, width, height, 0,
                     layoutOf(format), GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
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
