#pragma once
// The real platform: facts from SDL and the system, the window through SDL, and the local
// achievement stand-in in the user's data folder.
#include <SDL.h>

#include <string>

#include "engine/platform.hpp"
#include "engine/types.hpp"

namespace engine {

class SdlPlatform final : public Platform {
public:
    // `window` may be null (tools): window requests are then only remembered.
    SdlPlatform(SDL_Window* window, std::string org, std::string app);

    OsType os_type() const override { return os_; }
    // A digest of the system's machine identity (or of an id kept in the data folder where the
    // system offers none), so the raw identifier never leaves the machine in a save file.
    std::string device_code() const override { return device_; }
    std::string os_language() const override;
    std::string os_region() const override;
    // The major version only, so an ordinary update leaves it alone.
    std::string os_version() const override { return version_; }
    // The primary display's size, read once when the platform is made.
    int display_width() const override { return display_w_; }
    int display_height() const override { return display_h_; }
    bool network_connected() const override;
    // Web pages only (http and https), handed to the system; never through a shell.
    bool open_url(const std::string& url) override;
    bool open_url(const std::string& url, const PageWindow& window) override;

    void set_window_size(int w, int h) override;
    int window_width() const override;
    int window_height() const override;
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;
    void center_window() override;
    void show_system_cursor(bool show) override;
    bool system_cursor_shown() const { return cursor_shown_; }

    std::string user_data_dir() const override { return data_dir_; }
    Achievements& achievements() override { return achievements_; }

    void set_window(SDL_Window* window) { window_ = window; }

    // Pieces of the above, open for tests.
    static OsType os_from_name(std::string_view sdl_platform_name);
    static std::string major_version(std::string_view version);
    static bool is_web_address(std::string_view url);

private:
    void locale(std::string& lang, std::string& region) const;
    void read_primary_display();

    SDL_Window* window_;
    std::string app_;
    OsType os_;
    std::string device_, version_, data_dir_;
    Achievements achievements_;
    int window_w_ = kCanvasWidth, window_h_ = kCanvasHeight;
    bool fullscreen_ = false, cursor_shown_ = true;
    int display_w_ = kCanvasWidth, display_h_ = kCanvasHeight;
};

}  // namespace engine
