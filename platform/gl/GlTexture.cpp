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
        // Unsized formats: WebGL 1 refuses sized ones. Coverage goes up as white luminance with the
        // coverage as alpha, so the vertex colour tints glyphs; a bare alpha texture draws black
        // under the browser's fixed-function emulation.
        if (format == tFormat::COVERAGE && !pixels.empty()) {
            std::vector<uint8_t> whiteWithCoverage(pixels.size() * 2, 255);
            for (size_t i = 0; i < pixels.size(); ++i) whiteWithCoverage[2 * i + 1] = pixels[i];
            pixels = std::move(whiteWithCoverage);
        }
        const GLenum layout = format == tFormat::RGBA ? GL_RGBA : GL_LUMINANCE_ALPHA;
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
