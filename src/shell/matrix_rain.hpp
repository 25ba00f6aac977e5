#pragma once
// The matrix rain: a controller spawns heads; each head falls a cell at a time with a tail of
// characters that follow it, blue and fading.
#include "shell/globals.hpp"

namespace quenvik {

class obj_matrixcontroller : public Object {
    ENGINE_ENTITY(obj_matrixcontroller)
public:
    int cellsize = 16;
    int roomsize = 0;
    double waittime = 1, wait = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
};

class obj_matrixrain : public Object {
    ENGINE_ENTITY(obj_matrixrain)
public:
    int cellsize = 16;
    double waittime = 2, wait = 0, waittime1 = 1, wait1 = 0;
    int length = 5;
    char ch = 'a';  // `char`
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class obj_matrixraintail : public Object {
    ENGINE_ENTITY(obj_matrixraintail)
public:
    int father = 0;  // id of the head
    int pos = 1;     // 1 just above the head
    int cellsize = 16;
    int length = 5;
    char ch = 'a';
    double waittime1 = 1, wait1 = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// A random character of the rain's alphabet.
char rain_char(engine::Game& g);

}  // namespace quenvik
