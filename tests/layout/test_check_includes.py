#!/usr/bin/env python3
"""The include check must catch what it is there for: each case is a one-line fixture file."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes as ci  # noqa: E402


class IncludeCheckTest(unittest.TestCase):
    def run_on(self, relpath, text):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, relpath)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            return ci.check_tree(root)

    def test_forbidden_and_allowed(self):
        cases = [  # (file, line, offending?)
            ("sim/a.cpp", "#include <SDL.h>\n", True),
            ("sim/a.cpp", "#include <SDL2/SDL_events.h>\n", True),
            ("game/a.h", "#include <GL/gl.h>\n", True),
            ("model/a.cpp", "  #  include <png.h>\n", True),
            ("stream/a.cpp", "#include <vorbis/vorbisfile.h>\n", True),
            ("headless/a.cpp", "#include <ogg/ogg.h>\n", True),
            ("app/Shell.cpp", "#include <rtaudio/RtAudio.h>\n", True),
            ("app/Shell.cpp", "#include <alsa/asoundlib.h>\n", True),
            ("model/lua/a.cpp", '#include "platform/sdl/SdlInput.h"\n', True),
            ("game/a.cpp", '#include "platform/api/Input.h"\n', False),
            ("game/a.cpp", '#include "stream/Streams.h"\n', False),
            ("model/a.cpp", "#include <lua.hpp>\n", False),
            ("app/main.cpp", '#include "platform/sdl/SdlDisplay.h"\n', False),
            ("platform/sdl/a.cpp", "#include <SDL.h>\n", False),
            ("sim/a.cpp", "// #include <SDL.h> is not a directive\n", False),
            ("ui/a.cpp", '#include "app/Shell.h"\n', True),
            ("ui/a.cpp", '#include "game/tGame.h"\n', True),
            ("game/a.cpp", '#include "app/Options.h"\n', True),
            ("sim/a.cpp", '#include "ui/Paint.h"\n', True),
            ("model/lua/a.cpp", '#include "sim/Simulation.h"\n', True),
            ("game/a.cpp", '#include "ui/Paint.h"\n', False),
            ("app/a.cpp", '#include "headless/tRecorder.h"\n', False),
            ("ui/a.cpp", "#include <sys/stat.h>\n", False),
            ("ui/a.cpp", '#include "../game/tGame.h"\n', True),
            ("sim/a.cpp", '#include "../sim/Plan.h"\n', True),
            ("platform/gl/a.cpp", '#include "app/Shell.h"\n', True),
            ("platform/sdl/a.h", '#include "game/tGame.h"\n', True),
            ("platform/gl/a.cpp", '#include "stream/Streams.h"\n', False),
            ("platform/gl/a.cpp", '#include "platform/api/Letterbox.h"\n', False),
        ]
        for relpath, line, offending in cases:
            with self.subTest(relpath=relpath, line=line):
                self.assertEqual(bool(self.run_on(relpath, line)), offending)

    def test_report_names_file_and_line(self):
        found = self.run_on("ui/w.cpp", "#include <vector>\n#include <GL/gl.h>\n")
        self.assertEqual(found, ["ui/w.cpp:2: #include <GL/gl.h> (OpenGL header)"])


if __name__ == "__main__":
    unittest.main()
