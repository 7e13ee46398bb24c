// Lazy texture upload: images and the font are read before the display exists.
#include "platform/gl/GlTexture.h"
#include <GL/gl.h>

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
        const GLenum layout = format == tFormat::RGBA ? GL_RGBA : GL_ALPHA;
        glTexImage2D(GL_TEXTURE_2D, 0, format == tFormat::RGBA ? GL_RGBA8 : GL_ALPHA8, width, height, 0, layout,
                     GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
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
