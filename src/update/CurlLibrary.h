#pragma once
// libcurl, loaded at run time the first time a transfer is made. Linking it would load it (and the
// ~30 libraries it needs: TLS, GSSAPI, LDAP, ...) at every start of the programs, although most
// starts never make a transfer. Only the types and constants come from <curl/curl.h>.

#include <curl/curl.h>

#include <string>

namespace vellomir {

// The shared library that is loaded: libcurl's run-time name (the libcurl4 package).
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

// One loaded libcurl and the entry points the transfers use. When the library or one of its entry
// points is missing, Loaded() is false, Error() says why and every pointer is null.
class CurlLibrary {
public:
    // Loads `name` (a file name the dynamic loader looks up, or a path). Does not initialize libcurl.
    explicit CurlLibrary(const char* name);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    // Variadic: call it with the argument types libcurl documents for each option (long, pointers).
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    void* handle_ = nullptr;
    std::string error_;
};

// The process's libcurl: loaded and globally initialized once, by the first caller (thread-safe),
// and kept until the process ends. Check Loaded() before using it.
const CurlLibrary& SharedCurlLibrary();

}  // namespace vellomir
