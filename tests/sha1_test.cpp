/*
 * Runs engine::sha1_hex over a table of inputs and compares each result with a known digest
 * written as 40 lowercase hex digits.
 */
#include "engine/sha1.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    // A std::string carries its own length, so a zero byte can sit inside the input; the last case
    // passes 7 explicitly because a plain literal would stop at the zero.
    std::string bytes;
    const char* digest;
};

// Published digests, and lengths on each side of where the padding takes a second block.
TEST(Sha1, MatchesKnownDigests) {
    // Padding adds at least 9 bytes: 55 + 9 = 64 fills one block, while 56 needs a second; 119 + 9
    // = 128 fills two, while 120 needs a third.
    const Case cases[] = {
        {"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"55 bytes", std::string(55, 'q'), "7b271259bf2d2d3311f75d398745f5309ff76e09"},
        {"56 bytes", std::string(56, 'q'), "cc30d5bc02bd26f3da6c5801880078dad9a63032"},
        {"63 bytes", std::string(63, 'q'), "0807f7f930492f9e95070290aeac189e3721bf07"},
        {"64 bytes", std::string(64, 'q'), "ce2798652a5cbba06c6f736ddeca9724e479e5b7"},
        {"65 bytes", std::string(65, 'q'), "b0931a65ae5cf3e027199de5f7c56eb0f073c552"},
        {"119 bytes", std::string(119, 'q'), "c69516277e59324c6533caed0d3f7974cbc86061"},
        {"120 bytes", std::string(120, 'q'), "b265d110f022092352c9471f056c857b31ad79d8"},
        {"high bytes and a zero", std::string("caf\xc3\xa9\x00\xff", 7), "9ad9c2561cf19b69e64fd1c951ea6e472b0c2c0c"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sha1_hex(c.bytes), c.digest) << c.what;
}

}  // namespace
