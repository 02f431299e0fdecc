// The built module has no thread-local storage: the C library gives a module
// loaded with dlopen its thread-local block lazily, on each thread's first
// use, and ends the whole process when that allocation fails. A thread_local
// anywhere in the module shows as a TLS segment of its program headers.
#include <elf.h>
#include <link.h>

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/plugin_host.h"

namespace {

TEST(ModuleStorage, ModuleHasNoThreadLocalStorage) {
    std::ifstream module(PluginLibrary::instance().path(), std::ios::binary);
    ASSERT_TRUE(module) << PluginLibrary::instance().path();
    ElfW(Ehdr) header{};
    ASSERT_TRUE(module.read(reinterpret_cast<char*>(&header), sizeof header));
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(header.e_ident), SELFMAG), ELFMAG);
    ASSERT_EQ(header.e_phentsize, sizeof(ElfW(Phdr)));
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    module.seekg(static_cast<std::streamoff>(header.e_phoff));
    ASSERT_TRUE(module.read(reinterpret_cast<char*>(segments.data()),
                            static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr)))));
    bool loadable = false;
    for (const ElfW(Phdr) & segment : segments) {
        EXPECT_NE(segment.p_type, static_cast<ElfW(Word)>(PT_TLS)) << "the module has thread-local storage";
        loadable = loadable || segment.p_type == PT_LOAD;
    }
    EXPECT_TRUE(loadable) << "no program headers read";
}

}  // namespace
