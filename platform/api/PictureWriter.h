// Pictures of the game written to a file: the frames drawn off the screen by the display's own
// drawing layer, then written as an animated picture. The desktop's display implements it.
#pragma once
#include <functional>
#include <string>
#include "platform/api/DrawLayer.h"

class tPictureWriter {
public:
    virtual ~tPictureWriter() = default;
    // Frames 0 to `frames` - 1, each drawn by `draw` (a whole frame, flip included), which returns
    // how long it shows in hundredths of a second; written to `path` as an animated GIF. False,
    // with the reason, when it could not be written. The screen is drawn afresh afterwards.
    virtual bool writeAnimation(const std::string& path, int frames, const std::function<int(tDrawLayer&, int)>& draw,
                                std::string& error) = 0;
    // The picture is handed to the player as a download (the browser) rather than kept at `path`.
    virtual bool downloads() const { return false; }
};
