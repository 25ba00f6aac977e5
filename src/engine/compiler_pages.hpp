#pragma once
// A software GL driver compiles its shaders with a compiler library of about 100 MiB of code, of
// which a first compile touches half. Those pages stay resident, counted as the game's memory, long
// after the room's shaders are built. They are clean pages of the library's file: handed back, a
// later compile reads them again from the system's file cache.

namespace engine {

// Hands back the resident code pages of the driver's compiler, if the driver loaded one (none when
// the GL context is made yet). Cheap when few are resident.
void release_compiler_pages();

}  // namespace engine
