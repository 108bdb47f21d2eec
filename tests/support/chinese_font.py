"""The Chinese font of the checks that render a page or a picture in a browser.

A check run with --font FAMILY renders under a fontconfig file of its own, in
which FAMILY is the only font for Chinese text, so that CI can run it once per
font; without it, under the machine's fonts. Either way a failure names the
font that Chinese text was set in.
"""
import os
import re
import subprocess
from xml.sax.saxutils import escape

SYSTEM_CONFIG = "/etc/fonts/fonts.conf"
GENERIC = {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"}
# The machine's fonts, but of the fonts that cover Chinese only the one family.
ONLY_FAMILY = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">%s</include>
  <selectfont>
    <acceptfont><pattern><patelt name="family"><string>%s</string></patelt></pattern></acceptfont>
    <rejectfont><pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern></rejectfont>
  </selectfont>
</fontconfig>
"""


class FontError(Exception):
    pass


def fontconfig(command, env):
    done = subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)
    if done.returncode != 0:
        raise FontError("%s exited with %d: %s" % (command[0], done.returncode, done.stderr.strip()))
    return done.stdout


def chinese_families(env):
    """The families of the fonts that cover Chinese, as fontconfig lists them under env."""
    return set(fontconfig(["fc-list", "-f", "%{family[0]}\n", ":lang=zh-cn"], env).split("\n")) - {""}


def environment(family, folder):
    """The environment for a browser that sets Chinese text in family only: its
    fontconfig file is written into folder."""
    if family not in chinese_families(dict(os.environ)):
        raise FontError("no font of the family %r covers Chinese on this machine" % family)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, re.sub(r"[^a-z0-9]+", "-", family.lower()) + ".conf")
    with open(path, "w", encoding="utf-8") as f:
        f.write(ONLY_FAMILY % (SYSTEM_CONFIG, escape(family)))
    env = dict(os.environ, FONTCONFIG_FILE=path)
    left = chinese_families(env)
    if left != {family}:
        raise FontError("%s leaves the Chinese fonts %s, not %s alone" % (path, sorted(left), family))
    return env


def families_of(css):
    """The families of a CSS font-family list, without their quotes."""
    return [name.strip().strip("\"'") for name in css.split(",") if name.strip()]


def chinese_pattern(family):
    """A fontconfig pattern of family's fonts for Chinese (its - , : escaped, as in sans-serif)."""
    return re.sub(r"([\\:,-])", r"\\\1", family) + ":lang=zh-cn"


def used_for_chinese(families, env):
    """'Family (file)' of the font that Chinese text is set in when a browser
    asks for families: the first of them that covers Chinese, as it picks them."""
    for family in families + ["sans-serif"]:
        pattern = chinese_pattern(family)
        if family in GENERIC or fontconfig(["fc-list", pattern, "family"], env).strip():
            return fontconfig(["fc-match", "-f", "%{family[0]} (%{file})", pattern], env)
