#!/usr/bin/python3
"""Plays the web build in headless Chromium as a phone would: a portrait
390x844 viewport at pixel ratio 3 with touch. Loads the page, waits for the
game's frames, drags the stick and taps the jump button with touch events,
reads the state dump through the page's hook, takes a screenshot, reloads the
page and checks that the saved level and launch count survived.

Usage: browser_test.py PAGE_FOLDER OUT_FOLDER
Exit 0 when every check passes; prints one line per check."""
import json
import os
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WIDTH, HEIGHT = 390, 844
RATIO = float(os.environ.get("STORMSUIT_WEB_RATIO", "3"))
TIMEOUT = float(os.environ.get("STORMSUIT_WEB_TIMEOUT", "120"))

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_for(driver, script, what, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    value = None
    while time.monotonic() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.25)
    raise TimeoutError(f"timed out waiting for {what}")


def dump(driver):
    text = driver.execute_script(
        "return window.stormsuitReady ? Module.UTF8ToString(Module._stormsuit_dump()) : null")
    return json.loads(text) if text else None


def stored(driver, key):
    return driver.execute_script(
        "return Module.ccall('stormsuit_stored_int', 'number', ['string'], [arguments[0]])", key)


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind,
        "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)],
    })


def wait_frames(driver, n):
    start = dump(driver)["frame"]
    wait_for(driver, f"return Module.stormsuitDump().frame >= {start + n}", f"{n} frames")


def open_browser(profile):
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
              "--no-sandbox", "--disable-dev-shm-usage", "--autoplay-policy=no-user-gesture-required",
              f"--user-data-dir={profile}"):
        options.add_argument(a)
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": RATIO, "touch": True},
        "userAgent": "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Mobile",
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(TIMEOUT)
    return driver


def main():
    page, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"),
                               page], stdout=subprocess.PIPE, text=True)
    # Fixed frame time: the test counts frames, whatever this machine's GL costs.
    url = server.stdout.readline().strip() + "index.html?arg=--fixed-step"
    profile = tempfile.mkdtemp(prefix="stormsuit-web-")
    driver = open_browser(profile)
    try:
        started = time.monotonic()
        driver.get(url)
        webgl2 = driver.execute_script(
            "return !!document.createElement('canvas').getContext('webgl2')")
        check(webgl2, "the browser offers WebGL 2")
        wait_for(driver, "return window.stormsuitReady === true", "the game to start")
        wait_for(driver, "return Module.stormsuitDump().frame > 1", "the first frames")
        check(True, f"first frames after {time.monotonic() - started:.1f} s")
        # Let the boot step and the map build settle.
        wait_frames(driver, 20)
        d = dump(driver)
        check(d.get("player") is not None, "the dump shows the player")
        canvas = driver.execute_script(
            "var c = Module.canvas; return [c.width, c.height, c.clientWidth, c.clientHeight]")
        check(canvas[1] > canvas[0], f"the canvas is upright ({canvas[0]}x{canvas[1]} px)")
        check(canvas[0] >= canvas[2] * RATIO - 2,
              f"the canvas follows the pixel ratio ({canvas[0]} px for {canvas[2]} css px)")

        # Frame time: real time over frames on this machine's software GL.
        t0, f0 = time.monotonic(), dump(driver)["frame"]
        wait_frames(driver, 20)
        t1, f1 = time.monotonic(), dump(driver)["frame"]
        print(f"info frame time {1000 * (t1 - t0) / max(1, f1 - f0):.1f} ms", flush=True)

        # The stick: a drag from the lower left, held, moves the player.
        before = dump(driver)["player"]["position"]
        sx, sy = WIDTH * 0.25, HEIGHT * 0.8
        touch(driver, "touchStart", [(sx, sy)])
        for i in range(1, 11):
            touch(driver, "touchMove", [(sx, sy - 6 * i)])
            time.sleep(0.02)
        wait_frames(driver, 40)
        touch(driver, "touchEnd", [])
        after = dump(driver)["player"]["position"]
        moved = sum((a - b) ** 2 for a, b in zip(after, before)) ** 0.5
        check(moved > 0.5, f"a stick drag moves the player ({moved:.2f} m)")

        # The jump button: lower right. The player leaves the ground.
        jx, jy = WIDTH * 0.70, HEIGHT * 0.717
        left_ground = False
        touch(driver, "touchStart", [(jx, jy)])
        touch(driver, "touchEnd", [])
        for _ in range(40):
            p = dump(driver)["player"]
            if p and p.get("grounded") is False:
                left_ground = True
                break
            time.sleep(0.03)
        check(left_ground, "a tap on the jump button jumps")

        shot = os.path.join(out, "web.png")
        driver.save_screenshot(shot)
        check(os.path.getsize(shot) > 10000, f"screenshot written: {shot}")

        launches = stored(driver, "KS_PLAYER_LAUNCH_COUNT1")
        check(launches >= 1, f"the launch is counted ({launches})")
        # Level 3 stored (as winning two levels would); the reload must start there.
        driver.execute_script(
            "Module.ccall('stormsuit_store_int', null, ['string', 'number'], ['LEVEL1', 3])")
        driver.execute_script("Module._stormsuit_pause(1)")
        wait_for(driver, "return !Module.stormsuitSyncing", "the save to the browser")
        driver.refresh()
        wait_for(driver, "return window.stormsuitReady === true", "the game to start again")
        wait_for(driver, "return Module.stormsuitDump().frame > 5", "frames after the reload")
        d = dump(driver)
        check(stored(driver, "LEVEL1") == 3 and d.get("level") == 3,
              f"the stored level survives a reload (level {d.get('level')}, map {d['map']['name']})")
        relaunched = stored(driver, "KS_PLAYER_LAUNCH_COUNT1")
        check(relaunched == launches + 1,
              f"the launch count survives a reload ({launches} then {relaunched})")
    except Exception as e:  # a timeout or a page error fails the test, with the page's log
        check(False, f"{type(e).__name__}: {e}")
    finally:
        # The page's console, for a person reading a failure.
        with open(os.path.join(out, "console.txt"), "w") as f:
            for entry in driver.get_log("browser"):
                f.write(str(entry.get("message")) + "\n")
        driver.quit()
        server.terminate()
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
