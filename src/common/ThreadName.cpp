#include "common/ThreadName.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace vellomir {

void NameThisThread(const char* name) {
    // The kernel keeps 15 characters and the terminating zero; a longer name would be refused.
    const std::string shortName(name, std::min<std::size_t>(std::strlen(name), 15));
    pthread_setname_np(pthread_self(), shortName.c_str());
}

}  // namespace vellomir
