"""The game's fixed screen figures, read from the lab (`veldrane-lab layout`) so that
the asset tools never keep copies of them."""
import json
import os
import subprocess


def find_lab(root):
    """The lab beside a built checkout: ROOT/build/veldrane-lab."""
    return os.path.join(root, "build", "veldrane-lab")


def read_layout(lab):
    out = subprocess.run([lab, "layout"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def font_member(layout):
    """("gfx/song10.zip", "song10.bdf") from the font location "zip::gfx/song10.zip//song10.bdf"."""
    location = layout["font"]["location"]
    if not location.startswith("zip::") or "//" not in location:
        raise ValueError("the font is not a zip member: " + location)
    archive, member = location[len("zip::"):].split("//", 1)
    return archive, member
