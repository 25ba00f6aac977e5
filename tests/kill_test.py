#!/usr/bin/env python3
"""Kill test: the game killed with SIGKILL at random moments while it writes, many times; every
save and settings file left behind must load, and hold what the player had (one of the two states
the write in flight goes between).

  tests/kill_test.py BUILD_DIR [--rounds N] [--seed N]

Kills the real game (BUILD_DIR/quenvik, headless) during start-up on a returning player's save,
and BUILD_DIR/save_writer while it writes as the settings screen, the death reset and a delivery
do. The save is read here by its own plain decoder, not the game's."""
import argparse, hashlib, json, os, random, re, shutil, signal, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEY = re.search(r'store_key = "([a-z0-9]+)"', open(os.path.join(ROOT, "src/shell/config.hpp")).read()).group(1)
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")


def rc4(data):
    key = KEY.encode()
    s, j = list(range(256)), 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for b in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def load_save(path):
    """The save's entries (without the binding and the salt); raises when it does not load."""
    plain = rc4(open(path, "rb").read())
    body, digest = plain[:-40], plain[-40:].decode("latin-1")
    if hashlib.sha1(body.decode("latin-1").encode()).hexdigest() != digest:
        raise ValueError("digest mismatch")
    data = json.loads(body.decode("latin-1"))
    if not str(data.pop("_safeini_devID", "")).startswith("-1_"):
        raise ValueError("no device binding")
    data.pop("_safeini_salt")
    return {k.split("_", 1)[1]: v for k, v in data.items()}


def load_settings(path):
    keys, section = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            section = line[1:line.index("]")]
        elif "=" in line and section == "settings":
            k, v = line.split("=", 1)
            keys[k.strip()] = v.strip().strip('"')
    return keys


SETTINGS_STATES = {"master volume": {"0.25", "0.75"}, "frames": {"0", "1"}, "interpolation": {"0", "1"},
                   "graphics": {"1", "3"}, "fullscreen": {"0", "1"}, "language": {"ru", "fr"}}


def check_writer(kind, d, seen):
    save, settings = os.path.join(d, "save.ini"), os.path.join(d, "settings.ini")
    if kind == "settings":
        if os.path.exists(settings):
            for k, v in load_settings(settings).items():
                assert v in SETTINGS_STATES[k], f"settings.ini holds {k}={v}"
        return
    if not os.path.exists(save):
        # Only before its first write: once there, a save is never gone.
        assert not seen, "the save is gone"
        return False
    s = load_save(save)
    if kind == "death":
        reset = {"dizozevu": 1500, "contacts": 5, "messages": 5, "progress": 2}
        assert s == reset or (s.get("cycle") and s.get("contacts") == 5 and "file text" in s), f"save holds {s}"
    else:
        assert s["contacts"] == s["links"], f"save holds {s}"
        assert (s["package"], s["activate"]) in ((s["contacts"], 1), (0, 0)), f"save holds {s}"
    return True


def kill_at_random(cmd, delay, d):
    p = subprocess.Popen(cmd, env=ENV, cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    p.wait()


def writers(build, rounds, rng):
    for kind in ("settings", "death", "delivery"):
        d = tempfile.mkdtemp(prefix="quenvik-kill-")
        try:
            seen = False
            for _ in range(rounds):
                kill_at_random([os.path.join(build, "save_writer"), kind, d], rng.uniform(0.02, 0.4), d)
                seen = check_writer(kind, d, seen) or seen
            print(f"kill test: {kind}: {rounds} kills, every file left loads")
        finally:
            shutil.rmtree(d, ignore_errors=True)


def game(build, rounds, rng):
    d = tempfile.mkdtemp(prefix="quenvik-kill-")
    try:
        returning = {"save.ini_contacts": 4, "save.ini_dizozevu": 1500, "save.ini_messages": 4,
                     "save.ini_progress": 2, "save.ini_links": 4, "save.ini_file text": "L1\nmy notes\n"}
        subprocess.run([os.path.join(build, "savedump"), "--write", os.path.join(d, "save.ini")], env=ENV,
                       input=json.dumps(returning).encode(), check=True, stdout=subprocess.DEVNULL)
        quenvik = [os.path.join(build, "quenvik"), "--data-dir", d]
        for _ in range(rounds):
            kill_at_random(quenvik, rng.uniform(0.0, 2.5), d)
            s = load_save(os.path.join(d, "save.ini"))
            for k in ("contacts", "dizozevu", "messages", "progress", "links", "file text"):
                assert s.get(k) == returning["save.ini_" + k], f"after a kill the save holds {s}"
            if os.path.exists(os.path.join(d, "settings.ini")):
                load_settings(os.path.join(d, "settings.ini"))
        # One more start, long enough to be under way: it cleans what the kills left.
        kill_at_random(quenvik, 4.0, d)
        left = sorted(f for f in os.listdir(d) if ".tmp-" in f or ".unreadable-" in f)
        assert not left, f"left in the data folder: {left}"
        assert load_save(os.path.join(d, "save.ini"))["contacts"] == 4
        print(f"kill test: the game: {rounds} kills during start-up, the returning player's save whole")
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=40)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    a = ap.parse_args()
    a.build = os.path.abspath(a.build)
    print(f"kill test: seed {a.seed}")
    rng = random.Random(a.seed)
    try:
        writers(a.build, a.rounds, rng)
        game(a.build, a.rounds, rng)
    except AssertionError as e:
        print(f"kill test FAILED (seed {a.seed}): {e}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
