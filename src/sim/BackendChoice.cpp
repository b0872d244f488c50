#include "sim/BackendChoice.h"

#include <cstdio>
#include <cstdlib>

#include "hid/HidapiBackend.h"
#include "sim/CreateSimulatedBackend.h"

namespace vellomir {

std::shared_ptr<HidBackend> ChooseHidBackend() {
    // An empty value asks for the real devices, like an unset one.
    const char* deviceList = std::getenv("VELLOMIR_SIMULATE");
    if (deviceList != nullptr && *deviceList != '\0') {
        if (std::shared_ptr<HidBackend> simulated = CreateSimulatedBackend(deviceList)) return simulated;
        std::fprintf(stderr, "vellomir: VELLOMIR_SIMULATE=\"%s\" is not understood; using the real devices\n",
                     deviceList);
    }
    return std::make_shared<HidapiBackend>();
}

}  // namespace vellomir
