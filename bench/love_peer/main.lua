-- The render bench's peer scene, drawn the way a LÖVE game draws it: 10,000 rotated, tinted
-- sprites of the lamp's two frames and 100 lines of 50 characters, at the positions the C++ bench
-- uses. Arguments: asset folder, scene (both, sprites, glyphs, empty), frames, 1 to glFinish after
-- every present. Prints the median frame time from first draw to present, in milliseconds.
-- With "first-frame" as the scene, prints the monotonic clock at the first present and quits, for
-- the start-up bench.
local ffi = require("ffi")
ffi.cdef([[
void glFinish(void);
typedef struct { long tv_sec; long tv_nsec; } bench_timespec;
int clock_gettime(int clk, bench_timespec* ts);
]])
local gl = ffi.load("libGL.so.1")

local kSprites, kLines = 10000, 100
local kLine = "user@quenvik:~$ decrypt --package 3 --key 0xA4F9_"

function love.run()
    local args = arg
    local first = 1
    while args[first] and args[first]:sub(1, 1) == "-" or (args[first] and args[first]:match("love_peer")) do
        first = first + 1
    end
    local assets, scene = args[first], args[first + 1] or "both"
    local frames, finish = tonumber(args[first + 2] or "100"), args[first + 3] == "1"
    local function image(path)
        local f = assert(io.open(assets .. "/" .. path, "rb"))
        local data = f:read("*a")
        f:close()
        local img = love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(data, path)))
        img:setFilter("linear", "linear")
        return img
    end
    local lamp = {image("sprites/golden/lamp_0.png"), image("sprites/golden/lamp_1.png")}
    local ff = assert(io.open("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "rb"))
    local font = love.graphics.newFont(love.filesystem.newFileData(ff:read("*a"), "mono.ttf"), 15)
    ff:close()
    love.graphics.setFont(font)
    -- The same generator as the C++ bench.
    local h = 12345
    local function nxt()
        h = (h * 1664525 + 1013904223) % 4294967296
        return math.floor(h / 256)
    end
    local spots = {}
    for i = 0, kSprites - 1 do
        local x, y = nxt() % 1024, nxt() % 768
        local s = 0.25 + (nxt() % 100) / 200
        local a = nxt() % 360
        local r, g = (128 + nxt() % 128) / 255, (128 + nxt() % 128) / 255
        spots[i + 1] = {x, y, s, -a * math.pi / 180, r, g, i < kSprites / 2 and 1 or 2}
    end
    local first_frame = scene == "first-frame"
    if first_frame then scene, frames = "both", 0 end
    local sprites = scene == "both" or scene == "sprites"
    local glyphs = scene == "both" or scene == "glyphs"
    local times = {}
    for f = 1, frames + 1 do
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return function() return 0 end end
        end
        local t0 = love.timer.getTime()
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        if sprites then
            for i = 1, kSprites do
                local s = spots[i]
                love.graphics.setColor(s[5], s[6], 1, 1)
                love.graphics.draw(lamp[s[7]], s[1], s[2], s[4], s[3], s[3], 32, 32)
            end
        end
        if glyphs then
            love.graphics.setColor(0x30 / 255, 1, 0x70 / 255, 1)
            for i = 0, kLines - 1 do love.graphics.print(kLine, 8, i * 7.5) end
        end
        love.graphics.present()
        if finish then gl.glFinish() end
        if first_frame then
            local ts = ffi.new("bench_timespec")
            ffi.C.clock_gettime(1, ts)
            io.write(string.format("first_frame_ns %d%09d\n", tonumber(ts.tv_sec), tonumber(ts.tv_nsec)))
            io.flush()
            return function() return 0 end
        end
        if f > 1 then times[#times + 1] = (love.timer.getTime() - t0) * 1000 end
    end
    table.sort(times)
    io.write(string.format("love_ms %.3f\n", times[math.floor(#times / 2) + 1]))
    io.flush()
    return function() return 0 end
end
