/*
 * Loads libcurl with the dynamic loader and fills the class's entry points by name, so the program
 * only needs libcurl when a transfer is made. Either every one of the nine entry points is
 * resolved and the handle is kept, or all are null and Error() holds the loader's reason.
 * SharedCurlLibrary builds one instance for the whole process on first use and runs libcurl's
 * global initialization only when loading succeeded.
 */
#include "update/CurlLibrary.h"

#include <dlfcn.h>

namespace vellomir {

namespace {

// Resolves `symbol` into `entry`; false (with the loader's text in `error`) when it is missing.
template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& entry, std::string& error) {
    ::dlerror();
    // The earlier dlerror() call cleared any old message, so the one read here belongs to this
    // lookup.
    void* address = ::dlsym(handle, symbol);
    if (address == nullptr) {
        const char* why = ::dlerror();
        error = why != nullptr ? why : std::string(symbol) + ": symbol not found";
        return false;
    }
    entry = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace

CurlLibrary::CurlLibrary(const char* name) {
    // RTLD_NOW binds all of libcurl's symbols at load time, so a missing dependency fails here
    // rather than at a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error_ = why != nullptr ? why : std::string(name) + ": cannot be loaded";
        return;
    }
    // The && chain stops at the first missing symbol, so error_ names that one.
    const bool resolved = Resolve(handle, "curl_global_init", globalInit, error_) &&
                          Resolve(handle, "curl_easy_init", easyInit, error_) &&
                          Resolve(handle, "curl_easy_setopt", easySetopt, error_) &&
                          Resolve(handle, "curl_easy_perform", easyPerform, error_) &&
                          Resolve(handle, "curl_easy_getinfo", easyGetinfo, error_) &&
                          Resolve(handle, "curl_easy_cleanup", easyCleanup, error_) &&
                          Resolve(handle, "curl_easy_strerror", easyStrerror, error_) &&
                          Resolve(handle, "curl_slist_append", slistAppend, error_) &&
                          Resolve(handle, "curl_slist_free_all", slistFreeAll, error_);
    // A partial resolve leaves some pointers set. They are cleared so that the class's rule holds:
    // when Loaded() is false, every pointer is null.
    if (!resolved) {
        globalInit = nullptr;
        easyInit = nullptr;
        easySetopt = nullptr;
        easyPerform = nullptr;
        easyGetinfo = nullptr;
        easyCleanup = nullptr;
        easyStrerror = nullptr;
        slistAppend = nullptr;
        slistFreeAll = nullptr;
        ::dlclose(handle);
        return;
    }
    // handle_ is set only here, so Loaded() is true only when all entry points were found.
    handle_ = handle;
}

CurlLibrary::~CurlLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

const CurlLibrary& SharedCurlLibrary() {
    // Never destroyed: a transfer may still run on another thread while the process ends.
    static const CurlLibrary* const library = [] {
        auto* loaded = new CurlLibrary(kCurlLibraryName);
        if (loaded->Loaded()) loaded->globalInit(CURL_GLOBAL_DEFAULT);
        return loaded;
    }();
    return *library;
}

}  // namespace vellomir
