// The encrypted save store: file layout, load results, wrappers, batch use, death reset, failed writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/secure_store.hpp"
#include "engine/sha1.hpp"
#include "failing_writes.hpp"
#include "harness.hpp"
#include "shell/device_id.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

// ---- an independent, plain implementation of the file layout (its digest is checked on its own) ----

// RC4 over a string of one byte per character.
std::string plain_rc4(const std::string& key, const std::string& in) {
    // S-box setup. The key must not be empty, since its size is the divisor that wraps the key
    // index. RC4 only XORs a key stream onto the text, so this one function both encrypts and
    // decrypts.
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        // The cast keeps key bytes of 0x80 and above positive. Where char is signed, such a byte
        // could make j negative and index before the start of s.
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) % 256;
        std::swap(s[i], s[j]);
    }
    std::string out = in;
    // i and j run on across the whole string, so byte n depends on its position and a string has
    // to be decoded from its first byte.
    for (size_t n = 0, i = 0, j = 0; n < in.size(); ++n) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        out[n] = static_cast<char>(static_cast<unsigned char>(in[n]) ^ s[(s[i] + s[j]) % 256]);
    }
    return out;
}

// J holds one byte per character (Latin-1); the digest is over its UTF-8 form.
std::string latin1_utf8(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        // Code points from 0x80 to 0xFF take two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then
        // 0x80 | 0x29 = 0xA9.
        if (c < 0x80) o += static_cast<char>(c);
        else o += static_cast<char>(0xC0 | (c >> 6)), o += static_cast<char>(0x80 | (c & 0x3F));
    }
    return o;
}

// The 40 hex digits of the digest follow the JSON directly and are encrypted with it as one run.
// The digest covers the UTF-8 form while the file keeps the Latin-1 bytes, so the two differ once
// a character above 0x7F appears.
std::string plain_encode(const std::string& key, const std::string& json_latin1) {
    return plain_rc4(key, json_latin1 + engine::sha1_hex(latin1_utf8(json_latin1)));
}

// The result still ends in the digest; callers that want the JSON alone cut off the last 40
// characters.
std::string plain_decode(const std::string& key, const std::string& bytes) { return plain_rc4(key, bytes); }

// ---- fixture ----

std::vector<std::string>* g_errors = nullptr;
// The hook is a plain function without a context argument, so it reaches the current scene's list
// through g_errors. Messages that are not errors are dropped.
void capture(bool error, std::string_view msg) {
    if (error && g_errors) g_errors->emplace_back(msg);
}

// One game on a harness, with its error log captured for as long as the scene lives. g_errors
// holds a single list, so scenes must follow one another and not overlap.
struct SaveScene {
    Harness h{make_game, {}};
    std::vector<std::string> errors;
    SaveScene() {
        g_errors = &errors;
        engine::set_log_hook(capture);
    }
    // Unhooks before the members go. errors is destroyed ahead of h, so a message logged while the
    // harness shuts down would otherwise be added to a dead vector.
    ~SaveScene() {
        engine::set_log_hook(nullptr);
        g_errors = nullptr;
    }
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    std::string path() { return save_path(h.g()); }
    // The encrypted file as it lies on disk, read past the store, so tests can tell what was
    // written from what the store holds in memory.
    std::string bytes() {
        std::string b;
        engine::read_file(path(), b);
        return b;
    }
    // Built from the platform's fields at the moment of the call: a test that changes the device
    // or language gets the new id from here on.
    std::string dev() { return device_id(h.platform, gl().config.game_identifier); }
    // Hands back the load result and closes the store at once, so that no open store is left for
    // the reads and saves that follow.
    int open() {
        int r = open_save_store(g());
        gl().store.close();
        return r;
    }
    // The stored map as the file holds it now.
    std::map<std::string, engine::SecureStore::Value> contents() {
        // Decodes the file itself with the current device id and expects result 1. A test that
        // swapped the device therefore needs a fresh write before calling this.
        std::map<std::string, engine::SecureStore::Value> out;
        EXPECT_EQ(engine::SecureStore::decode(bytes(), gl().config.store_key, dev(), out), 1);
        return out;
    }
};

TEST(SaveFile, DeviceIdJoinsTheFieldsWithTwoSeparatorsBeforeTheIdentifier) {
    SaveScene s;
    s.h.platform.os = engine::OsType::Windows;
    s.h.platform.device = "abc";
    s.h.platform.language = "ru";
    s.h.platform.region = "RU";
    s.h.platform.version = "10";
    s.h.platform.display_w = 1366;
    // After the leading -1 come system type (Windows gives 0), device, language, region, version
    // and display width, joined by single underscores. The doubled one marks where the game
    // identifier starts.
    EXPECT_EQ(device_id(s.h.platform, "com.quenvik.game"), "-1_0_abc_ru_RU_10_1366__com.quenvik.game");
}

TEST(SaveFile, NumbersAndTextsSurviveAWriteAndALoad) {
    SaveScene s;
    struct Number {
        const char* key;
        double value;
    };
    // Picked for what a number format can lose: fractions, a sign, zero, 1e-7, which a few fixed
    // decimals would round to 0, and 123456789012, which does not fit 32 bits.
    const Number numbers[] = {{"dizozevu", 270}, {"links", 2.5}, {"vpn", 0}, {"amount", -1234.125},
                              {"mineTime", 1e-7}, {"big", 123456789012.0}};
    struct Text {
        const char* key;
        const char* value;
    };
    const Text texts[] = {
        {"location", "Canada"},
        {"empty", ""},
        {"pound", "typed \xC2\xA3" "5"},                                                   // "£"
        {"russian", "\xD0\xB6\xD0\xB5\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB9"},  // "желанный"
        {"emoji", "\xF0\x9F\x98\x80 beyond the plane"},
        {"syntax", "quote \" backslash \\ line\nbreak\ttab and_underscore"},
        {"latin", "caf\xC3\xA9 ESPA\xC3\x91OL"},
    };
    // All values are saved before the first is read back, so each must also survive the writes of
    // the later keys.
    for (auto& n : numbers) save(s.g(), n.value, n.key);
    for (auto& t : texts) save_string(s.g(), t.value, t.key);

    // The defaults -99 and "?" occur in neither table, so a lost key cannot pass for a stored
    // value, not even for the stored 0 or the empty text.
    for (auto& n : numbers) EXPECT_DOUBLE_EQ(read(s.g(), n.key, -99), n.value) << n.key;
    for (auto& t : texts) EXPECT_EQ(read_string(s.g(), t.key, "?"), t.value) << t.key;

    // One byte per character: the plaintext is plain ASCII, so no character was cut to 8 bits.
    std::string plain = plain_decode(s.gl().config.store_key, s.bytes());
    // The unsigned loop variable matters: as a signed char, bytes from 0x80 up would be negative
    // and pass the comparison.
    for (unsigned char c : plain) ASSERT_LT(c, 0x80);
}

TEST(SaveFile, AbsentKeysGiveTheDefaultConvertedToTheReadersType) {
    SaveScene s;
    EXPECT_EQ(read(s.g(), "never", 7.5), 7.5);
    EXPECT_EQ(read_string(s.g(), "never", "Canada"), "Canada");
    // Stored values are converted too: the number 3 reads as "3" with no decimals, and the text
    // "4.5" reads as 4.5.
    save(s.g(), 3, "three");
    save_string(s.g(), "4.5", "text number");
    EXPECT_EQ(read_string(s.g(), "three", ""), "3");
    EXPECT_EQ(read(s.g(), "text number", 0), 4.5);
}

TEST(SaveFile, AFileWrittenByAPlainImplementationOfTheLayoutLoads) {
    SaveScene s;
    // Latin-1 "é" is one raw byte here, as a writer without escapes would put it.
    std::string json = "{\"save.ini_dizozevu\":512.5,\"save.ini_location\":\"Qu\xE9" "bec\","
                       "\"save.ini_russian\":\"\\u0436\",\"lists_" + s.gl().config.store_key + "\":\"L0\\n\","
                       "\"_safeini_devID\":\"" + s.dev() + "\",\"_safeini_salt\":\"" + std::string(256, 'q') + "\"}";
    ASSERT_TRUE(engine::write_file_atomic(s.path(), plain_encode(s.gl().config.store_key, json)));

    // Result 1 means loaded: digest, JSON and device id were all accepted.
    EXPECT_EQ(s.open(), 1);
    EXPECT_EQ(read(s.g(), "dizozevu", 0), 512.5);
    EXPECT_EQ(read_string(s.g(), "location", ""), "Qu\xC3\xA9" "bec");
    EXPECT_EQ(read_string(s.g(), "russian", ""), "\xD0\xB6");
    // The list lies outside the section that the plain read calls use, so it is read through the
    // batch's store. Finding it also ties the list's section and key names to the ones spelled out
    // in the JSON above.
    SaveBatch b(s.g());
    EXPECT_EQ(b.store().read_text(kListsSection, notes_list_key(s.g()), ""), "L0\n");
}

TEST(SaveFile, AFileWeWriteDecodesWithThePlainImplementation) {
    SaveScene s;
    save(s.g(), 270, "dizozevu");
    std::string plain = plain_decode(s.gl().config.store_key, s.bytes());
    // Stops the test here if the file is too short, since size() - 40 would wrap around to a huge
    // position.
    ASSERT_GT(plain.size(), 40u);
    std::string json = plain.substr(0, plain.size() - 40);
    // The digest is taken straight over json without the UTF-8 step, which works because the store
    // writes ASCII and both forms are then equal.
    EXPECT_EQ(plain.substr(plain.size() - 40), engine::sha1_hex(json));
    EXPECT_NE(json.find("\"save.ini_dizozevu\":270"), std::string::npos) << json;
    EXPECT_NE(json.find("\"_safeini_devID\":\"" + s.dev() + "\""), std::string::npos);
    size_t salt = json.find("\"_safeini_salt\":\"");
    ASSERT_NE(salt, std::string::npos);
    // 17 is the length of the search text, from its opening quote to the quote that begins the
    // value. A closing quote right after 256 letters shows that the salt is exactly that long.
    std::string letters = json.substr(salt + 17, 256);
    EXPECT_EQ(json[salt + 17 + 256], '"');
    for (char c : letters) EXPECT_TRUE(c >= 'a' && c <= 'z');
}

TEST(SaveFile, TheSameDataTwiceGivesTwoDifferentFilesThatBothLoad) {
    SaveScene s;
    save(s.g(), 1, "win");
    std::string first = s.bytes();
    // The detour over 2 is needed: saving 1 again straight away would change nothing and leave the
    // file alone, and both copies would be the same bytes. With a real write in between, the salt
    // makes them differ.
    save(s.g(), 2, "win");
    save(s.g(), 1, "win");
    std::string second = s.bytes();
    EXPECT_NE(first, second);
    for (const std::string* f : {&first, &second}) {
        std::map<std::string, engine::SecureStore::Value> out;
        EXPECT_EQ(engine::SecureStore::decode(*f, s.gl().config.store_key, s.dev(), out), 1);
        // Just the game's own entry comes out; the device id and the salt are not handed over as
        // data.
        EXPECT_EQ(out.size(), 1u);
    }
}

TEST(SaveFile, AnyFlippedByteFailsTheLoadAndTheDataStartsEmpty) {
    SaveScene s;
    save(s.g(), 270, "dizozevu");
    const std::string good = s.bytes();
    // Walks the whole file, JSON and digest alike. The cipher is an XOR, so flipping a bit in the
    // file flips the same bit of the plaintext and leaves its neighbours unchanged.
    for (size_t i = 0; i < good.size(); ++i) {
        // The lowest bit turns one character into a nearby one; the highest turns ASCII into a
        // byte above 0x7F.
        for (unsigned char mask : {0x01, 0x80}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ mask);
            std::map<std::string, engine::SecureStore::Value> out;
            int r = engine::SecureStore::decode(bad, s.gl().config.store_key, s.dev(), out);
            // Which of the two codes comes back may depend on the byte hit, so both are accepted;
            // what matters is that no load succeeds and out stays empty.
            ASSERT_TRUE(r == -2 || r == -1) << "byte " << i << " gave " << r;
            EXPECT_TRUE(out.empty());
        }
    }
    std::string bad = good;
    bad[good.size() / 2] ^= 0x20;
    engine::write_file_atomic(s.path(), bad);
    // The same damage through the game's own path: the result is negative, yet the store is open
    // and empty, so the game can go on with a new save.
    EXPECT_LT(open_save_store(s.g()), 0);
    EXPECT_TRUE(s.gl().store.is_open());
    EXPECT_TRUE(s.gl().store.data().empty());
}

TEST(SaveFile, BrokenFilesGiveMinusOne) {
    SaveScene s;
    const std::string& key = s.gl().config.store_key;
    // The right device id goes into the failure-mark case, so that the mark and not a foreign
    // device is the reason it is refused.
    const std::string dev = "\"_safeini_devID\":\"" + s.dev() + "\"";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // 39 characters are one short of a digest. The last three cases pass through plain_encode and
    // carry a correct digest, so they get beyond that check and fail on their content.
    const Case cases[] = {
        {"shorter than a digest", std::string(39, 'x')},
        {"empty", ""},
        {"digest matches, JSON broken", plain_encode(key, "{\"save.ini_a\":1,")},
        {"not an object", plain_encode(key, "[1,2]")},
        {"failure mark", plain_encode(key, "{\"__failure\":1," + dev + "}")},
    };
    for (auto& c : cases) {
        std::map<std::string, engine::SecureStore::Value> out;
        EXPECT_EQ(engine::SecureStore::decode(c.bytes, key, s.dev(), out), -1) << c.what;
    }
}

TEST(SaveFile, AnotherDisplayLanguageOrSystemVersionKeepsTheGameAndTheNextWriteRebinds) {
    struct Case {
        const char* what;
        int display_w;
        const char *language, *region, *version;
    };
    // The platform's own values are 1920, "en", "GB", "6.1".
    const Case cases[] = {
        {"display width", 1280, "en", "GB", "6.1"},  {"language", 1920, "ru", "GB", "6.1"},
        {"region", 1920, "en", "", "6.1"},           {"system version", 1920, "en", "GB", "7"},
        {"all four", 3840, "fr", "CA", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveScene s;
        save(s.g(), 9, "contacts");
        // The platform changes after the save was written, so the file still carries the old id
        // while s.dev() now gives the new one.
        s.h.platform.display_w = c.display_w;
        s.h.platform.language = c.language;
        s.h.platform.region = c.region;
        s.h.platform.version = c.version;
        // A differing id still loads here, because the system type, the device code and the game
        // are the same.
        EXPECT_EQ(s.open(), 1);
        EXPECT_EQ(read(s.g(), "contacts", 0), 9);
        save(s.g(), 2, "links");
        // Written with this device's binding now, the whole game kept.
        auto c2 = s.contents();
        EXPECT_EQ(std::get<double>(c2.at("save.ini_contacts")), 9);
        EXPECT_EQ(std::get<double>(c2.at("save.ini_links")), 2);
    }
}

TEST(SaveFile, AnotherDevicesSaveGivesMinusThreeAndIsReplacedAtTheNextWrite) {
    struct Case {
        const char* what;
        const char* device;
        engine::OsType os;
    };
    const Case cases[] = {
        {"device code", "another-device", engine::OsType::Linux},
        {"system type", "test-device", engine::OsType::Windows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveScene s;
        save(s.g(), 9, "contacts");
        s.h.platform.device = c.device;
        s.h.platform.os = c.os;
        // -3 stands apart from -1 and -2: the file is intact but belongs to another device.
        // Nothing of it may show, so contacts reads as its default.
        EXPECT_EQ(s.open(), -3);
        EXPECT_EQ(read(s.g(), "contacts", 0), 0);

        save(s.g(), 2, "links");
        EXPECT_EQ(s.open(), 1);
        auto got = s.contents();
        // One entry means the foreign save was replaced and not merged: contacts is gone and links
        // alone remains.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(std::get<double>(got.at("save.ini_links")), 2);
    }
}

TEST(SaveFile, DeviceMatchLooksOnlyAtSystemTypeDeviceAndGame) {
    const std::string ours = "-1_3_abc_en_GB_6_1920__com.quenvik.game";
    struct Case {
        const char* saved;
        bool same;
    };
    // The first case has an empty region, which makes a doubled underscore inside the id that must
    // not be taken for the one before the game. The "abc_x" case shares the whole start
    // "-1_3_abc_" with ours, so comparing beginnings is not enough. The last three are empty or
    // cut short and must simply not match.
    const Case cases[] = {
        {"-1_3_abc_ru__7_1280__com.quenvik.game", true},
        {"-1_3_abd_en_GB_6_1920__com.quenvik.game", false},
        {"-1_0_abc_en_GB_6_1920__com.quenvik.game", false},
        {"-1_3_abc_en_GB_6_1920__another.game", false},
        {"-1_3_abc_x_en_GB_6_1920__com.quenvik.game", false},  // a device code of "abc_x" is another device
        {"", false},
        {"__", false},
        {"-1_3_abc_", false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_device(c.saved, ours), c.same) << c.saved;
}

TEST(SaveFile, DeathResetLeavesExactlyTheFourCounters) {
    SaveScene s;
    {
        // The inner scope matters: the batch writes when it is destroyed, so the file holds these
        // entries before the reset starts.
        SaveBatch b(s.g());
        for (const char* k : {"links", "package", "file text", "message list", "shoot hp", "access"})
            b.write_string(k, "something");
        b.write("dizozevu", 5);
    }
    // The file says 5 and the running game 1500. The reset has to take its counters from the
    // globals, not from the old save.
    s.gl().dizozevu = 1500;
    s.gl().contacts = 4;
    s.gl().messages = 7;
    s.gl().progress = 3;
    death_reset(s.g());
    auto c = s.contents();
    std::map<std::string, double> numbers;
    // std::get throws when the value is a text, so a leftover string fails the test as well.
    for (auto& [k, v] : c) numbers[k] = std::get<double>(v);
    EXPECT_EQ(numbers, (std::map<std::string, double>{{"save.ini_dizozevu", 1500},
                                                       {"save.ini_contacts", 4},
                                                       {"save.ini_messages", 7},
                                                       {"save.ini_progress", 3}}));
}

TEST(SaveFile, ADeathResetIsOneWriteSoAFailedOneLeavesTheWholeOldSave) {
    SaveScene s;
    {
        SaveBatch b(s.g());
        b.write("links", 7);
        b.write("contacts", 6);
        b.write_string("file text", "notes of mine");
    }
    const std::string old = s.bytes();
    s.gl().contacts = 6;
    {
        // Writes fail for as long as this object lives; the scope ends before the file is looked
        // at again.
        testing_support::FailingWrites full_disk;
        death_reset(s.g());
    }
    // Equal bytes rule out a partial reset: had the clearing and the counters been separate
    // writes, a state between the two could have reached the disk.
    EXPECT_EQ(s.bytes(), old);
    EXPECT_EQ(read(s.g(), "contacts", 0), 6);
}

TEST(SaveFile, ReadsAndUnchangedWritesLeaveTheFileAlone) {
    SaveScene s;
    {
        SaveBatch b(s.g());
        b.write("contacts", 3);
        b.write_string("file text", "a document");
    }
    engine::FileStamp before, after;
    ASSERT_TRUE(engine::file_stamp(s.path(), before));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read(s.g(), "contacts", 0), 3);
        EXPECT_EQ(read_string(s.g(), "file text", ""), "a document");
        EXPECT_EQ(read(s.g(), "never written", 4), 4);
    }
    // Saving an equal value and removing an absent key must not count as changes. Otherwise each
    // would cost a write of the whole file.
    save(s.g(), 3, "contacts");  // the value it already holds
    save_string(s.g(), "a document", "file text");
    {
        SaveBatch b(s.g());
        EXPECT_TRUE(b.exists("contacts"));
        b.remove("never written");
    }
    EXPECT_EQ(s.open(), 1);
    ASSERT_TRUE(engine::file_stamp(s.path(), after));
    // An unchanged stamp shows that no write took place, not even one with equal data.
    EXPECT_EQ(after, before);

    // The counter-check: a real change does alter the stamp, so the equality above means
    // something.
    save(s.g(), 4, "contacts");
    ASSERT_TRUE(engine::file_stamp(s.path(), after));
    EXPECT_NE(after, before);
    EXPECT_EQ(std::get<double>(s.contents().at("save.ini_contacts")), 4);
}

TEST(SaveFile, AFileReplacedBehindTheStoresBackIsReadAfresh) {
    SaveScene s;
    save(s.g(), 3, "contacts");
    // This read gives the store a chance to keep the old contents, which the next read must not
    // answer from.
    EXPECT_EQ(read(s.g(), "contacts", 0), 3);
    // Another writer (the player restoring a copy) puts another save in place.
    std::map<std::string, engine::SecureStore::Value> other{{"save.ini_contacts", 8.0}};
    ASSERT_TRUE(engine::write_file_atomic(
        s.path(), engine::SecureStore::encode(other, s.dev(), s.gl().config.store_key, "salt")));
    EXPECT_EQ(read(s.g(), "contacts", 0), 8);
    // With the file gone the answer is the default 0, not the 8 read a moment ago.
    std::filesystem::remove(s.path());
    EXPECT_EQ(read(s.g(), "contacts", 0), 0);
}

TEST(SaveFile, AnOpenDiscardsTheUnsavedBatchOfTheStoreOpenBefore) {
    SaveScene s;
    save(s.g(), 3, "contacts");
    open_save_store(s.g());
    // The store was left open on purpose, so 99 exists in memory alone. The read below opens the
    // save anew and drops it; calling close() here would have been the way to keep it.
    s.gl().store.write_number("save.ini", "contacts", 99);
    EXPECT_EQ(read(s.g(), "contacts", 0), 3);
    EXPECT_EQ(std::get<double>(s.contents().at("save.ini_contacts")), 3);
}

TEST(SaveFile, AFailedWriteLeavesTheOldSaveWholeAndIsLogged) {
    SaveScene s;
    save(s.g(), 270, "dizozevu");
    const std::string old = s.bytes();
    {
        testing_support::FailingWrites full_disk;
        save(s.g(), 999, "dizozevu");
    }
    // The old bytes are untouched, and the read further down gives 270, so the refused 999 does
    // not linger in memory either.
    EXPECT_EQ(s.bytes(), old);
    EXPECT_FALSE(s.errors.empty());
    EXPECT_EQ(read(s.g(), "dizozevu", 0), 270);
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.h.platform.data_dir), {}), 1);
}

TEST(SaveFile, ABatchWritesOnceAtItsClose) {
    SaveScene s;
    save(s.g(), 1, "a");
    const std::string before = s.bytes();
    {
        SaveBatch b(s.g());
        b.write("win", 1);
        b.write("package", 2.5);
        b.write_string("extra", "0");
        b.remove("a");
        // Inside the batch, reads already see the pending writes and the removal, while the file
        // keeps its old bytes until the scope ends.
        EXPECT_TRUE(b.exists("win"));
        EXPECT_FALSE(b.exists("a"));
        EXPECT_EQ(b.read("package", 0), 2.5);
        EXPECT_EQ(s.bytes(), before);
        EXPECT_TRUE(b.store().section_exists("save.ini"));
        EXPECT_FALSE(b.store().section_exists("lists"));
        // "save" is the beginning of "save.ini", but a section counts as present only when its
        // whole name matches.
        EXPECT_FALSE(b.store().section_exists("save"));
    }
    auto c = s.contents();
    // win, package and extra: three added, and the earlier "a" removed by the same single write.
    EXPECT_EQ(c.size(), 3u);
    EXPECT_FALSE(c.count("save.ini_a"));
}

TEST(SaveFile, ClosingWithNoStoreOpenIsReportedAndWritesNothing) {
    SaveScene s;
    // A store of its own that was never opened. The scene is here for its log capture, which has
    // to show exactly one error.
    engine::SecureStore store;
    EXPECT_FALSE(store.close());
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("no store loaded"), std::string::npos);
}

TEST(SaveFileDeathTest, AnUnderscoreInASectionOrKeyStopsTheGame) {
    // In this style the child process runs the test again from its start, so the store is opened
    // there too before the fatal call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::SecureStore store;
    store.open((std::filesystem::temp_directory_path() / "quenvik-never.ini").string(), "k");
    // Section and key are joined by an underscore in the file. With underscores allowed inside
    // them, section "a" with key "b_c" and section "a_b" with key "c" would both become "a_b_c".
    EXPECT_DEATH(store.write_number("save.ini", "bad_key", 1), "forbidden character \"_\"");
    EXPECT_DEATH(store.write_text("bad_section", "key", "v"), "forbidden character \"_\"");
}

TEST(SaveDump, PrintsASavesJsonAndWritesOneBack) {
    const std::string tool = QUENVIK_BUILD_DIR "/savedump";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "savedump is not built";
    SaveScene s;
    save_string(s.g(), "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "location");  // "Москва"
    const std::string out = s.h.dir.str() + "dump.json", in = s.h.dir.str() + "in.json";
    // The single quotes keep the shell from splitting the id and the paths; none of them may
    // contain a single quote itself.
    const std::string id = " --device-id '" + s.dev() + "'";
    ASSERT_EQ(std::system((tool + " '" + s.path() + "'" + id + " > '" + out + "' 2>/dev/null").c_str()), 0);
    std::string json;
    ASSERT_TRUE(engine::read_file(out, json));
    EXPECT_NE(json.find("\"save.ini_location\": \"\xD0\x9C"), std::string::npos) << json;

    ASSERT_TRUE(engine::write_file_atomic(in, "{\"save.ini_dizozevu\": 4321, \"save.ini_url\": \"a.b\"}"));
    ASSERT_EQ(std::system((tool + " --write '" + s.path() + "'" + id + " < '" + in + "'").c_str()), 0);
    EXPECT_EQ(read(s.g(), "dizozevu", 0), 4321);
    EXPECT_EQ(read_string(s.g(), "url", ""), "a.b");
    // Writing back replaces the whole save: location was not in the input, so its default comes
    // back.
    EXPECT_EQ(read_string(s.g(), "location", "gone"), "gone");
}

}  // namespace
