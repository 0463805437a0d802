// Template files: read, and a template that reads is copied into a live scene (its references
// remapped into the copy) under a hidden holder, so that none of its components starts.
#include <cstddef>
#include <cstdint>

#include "engine/core/Engine.h"
#include "fuzz/FuzzComponents.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzTemplateCopy.h"

namespace {

engine::Engine& World() {
    static auto* engine = new engine::Engine();  // lives as long as the fuzzer
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    voxa::fuzz::RegisterFuzzComponents();
    World();
    voxa::fuzz::ReadAndCopyTemplate(data, size);
    return 0;
}
