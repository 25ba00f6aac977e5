#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/types.hpp"

namespace engine {

class Game;
class Entity;

struct View {
    bool visible = false;
    double x = 0, y = 0, w = kCanvasWidth, h = kCanvasHeight;
    double port_x = 0, port_y = 0, port_w = kCanvasWidth, port_h = kCanvasHeight;
};

struct Layer {
    std::string name;
    double depth = 0;
};

struct Placement {
    std::string cls;  // entity class name
    double x = 0, y = 0;
    std::string layer;  // the layer's depth becomes the instance's depth
    // Instance creation code, run right after the instance's creation handler.
    std::function<void(Entity&)> init;
};

struct RoomDef {
    std::string name;
    int width = kCanvasWidth, height = kCanvasHeight;
    Color background = colors::black;
    std::vector<Layer> layers;
    std::vector<Placement> instances;
    // Runs after the placed instances are created, before room start.
    std::function<void(Game&)> creation_code;
    View views[2] = {View{true}, View{}};
};

}  // namespace engine
