/*
 * Stands in for the operating system entirely from public fields: queries return what a test has
 * put there, and requests either overwrite a field or add to a list that can be inspected
 * afterwards. Window state reads back, so a size set through set_window_size is the one
 * window_width and window_height then report. Achievements are the exception, since the store is
 * tied to a file path under data_dir.
 */
#pragma once
// Platform for tests: every fact is a field the test sets, every request is recorded.
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace engine {

class ScriptedPlatform final : public Platform {
public:
    OsType os = OsType::Linux;
    std::string device = "test-device";
    std::string language = "en", region = "GB", version = "6.1";
    int display_w = 1920, display_h = 1080;
    int usable_w = 0, usable_h = 0;  // the display less its panels; 0: no limit
    bool network = true;
    std::string data_dir = "./";
    bool url_ok = true;

    std::vector<std::string> opened_urls;
    std::vector<PageWindow> opened_windows;  // the window asked for with each page that had one
    int window_w = 1024, window_h = 768;
    bool is_fullscreen = false;
    int centre_requests = 0;
    bool cursor_shown = true;

    OsType os_type() const override { return os; }
    std::string device_code() const override { return device; }
    std::string os_language() const override { return language; }
    std::string os_region() const override { return region; }
    std::string os_version() const override { return version; }
    int display_width() const override { return display_w; }
    int display_height() const override { return display_h; }
    bool network_connected() const override { return network; }
    // The address is recorded even when url_ok is false, so a refused opening still shows in the
    // list.
    bool open_url(const std::string& url) override {
        opened_urls.push_back(url);
        return url_ok;
    }
    // Goes on through the plain overload, so one call adds to both lists; indexes in the two need
    // not match.
    bool open_url(const std::string& url, const PageWindow& window) override {
        opened_windows.push_back(window);
        return open_url(url);
    }
    void set_window_size(int w, int h) override {
        fit_window_size(w, h, usable_w, usable_h);
        window_w = w, window_h = h;
    }
    int window_width() const override { return window_w; }
    int window_height() const override { return window_h; }
    void set_fullscreen(bool on) override { is_fullscreen = on; }
    bool fullscreen() const override { return is_fullscreen; }
    void center_window() override { ++centre_requests; }
    void show_system_cursor(bool show) override { cursor_shown = show; }
    std::string user_data_dir() const override { return data_dir; }
    Achievements& achievements() override {
        // Set again on each call, so a data_dir changed midway takes effect; it needs its trailing
        // slash.
        store.set_file(data_dir + "achievements.json");
        return store;
    }
    Achievements store;
};

}  // namespace engine
