#!/usr/bin/env python3
"""Checks the Android manifest: well-formed XML, a landscape launcher activity that is SDL's
activity subclass, OpenGL ES 3.0, and no permission beyond what the game uses."""
import re
import sys
import xml.etree.ElementTree as ET

A = "{http://schemas.android.com/apk/res/android}"
# The ad and analytics clients need the network and its reachability; vibration for the haptics.
ALLOWED_PERMISSIONS = {
    "android.permission.INTERNET",
    "android.permission.ACCESS_NETWORK_STATE",
    "android.permission.VIBRATE",
}
LANDSCAPE = {"landscape", "sensorLandscape", "userLandscape", "reverseLandscape"}


def problems(manifest_path, java_root):
    try:
        root = ET.parse(manifest_path).getroot()
    except ET.ParseError as e:
        return [f"{manifest_path}: not well-formed XML: {e}"]
    out = []
    if root.tag != "manifest":
        out.append(f"{manifest_path}: the root element is <{root.tag}>, expected <manifest>")
    if "package" in root.attrib:
        out.append(f"{manifest_path}: package=\"{root.get('package')}\" is set; the package id comes "
                   "from assets/config/app.json through applicationId")
    for p in root.iter("uses-permission"):
        name = p.get(A + "name", "")
        if name not in ALLOWED_PERMISSIONS:
            out.append(f"{manifest_path}: permission {name} is not one the game needs "
                       f"(allowed: {', '.join(sorted(ALLOWED_PERMISSIONS))})")
    gles = [f.get(A + "glEsVersion") for f in root.iter("uses-feature") if f.get(A + "glEsVersion")]
    if gles != ["0x00030000"]:
        out.append(f"{manifest_path}: expected one uses-feature glEsVersion 0x00030000, found {gles}")
    app = root.find("application")
    launchers = []
    for act in (app.iter("activity") if app is not None else []):
        actions = {a.get(A + "name") for a in act.iter("action")}
        if "android.intent.action.MAIN" in actions:
            launchers.append(act)
    if len(launchers) != 1:
        return out + [f"{manifest_path}: expected one launcher activity, found {len(launchers)}"]
    act = launchers[0]
    if act.get(A + "screenOrientation") not in LANDSCAPE:
        out.append(f"{manifest_path}: the activity's screenOrientation is "
                   f"\"{act.get(A + 'screenOrientation')}\", expected a landscape one")
    if act.get(A + "exported") != "true":
        out.append(f"{manifest_path}: the launcher activity must be exported (Android 12 and later)")
    name = act.get(A + "name", "")
    cls = name.lstrip(".").split(".")[-1]
    try:
        java = open(f"{java_root}/{cls}.java", encoding="utf-8").read()
    except OSError:
        return out + [f"{manifest_path}: activity {name} has no source {java_root}/{cls}.java"]
    if not re.search(rf"class\s+{cls}\s+extends\s+SDLActivity\b", java):
        out.append(f"{java_root}/{cls}.java: {cls} must extend SDL's SDLActivity")
    if "FLAG_KEEP_SCREEN_ON" not in java:
        out.append(f"{java_root}/{cls}.java: the activity does not keep the screen on")
    return out


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_manifest.py AndroidManifest.xml JAVA_PACKAGE_DIR")
    found = problems(sys.argv[1], sys.argv[2])
    for p in found:
        print(p, file=sys.stderr)
    sys.exit(1 if found else 0)
