/*
 * Sets only the command, packet and length bytes of a new write request; every other frame byte
 * stays zero from Request's initialiser.
 */
#include "protocol/Request.h"

namespace vellomir {

Request MakeWriteRequest(std::uint8_t command, std::uint8_t lengthByte, std::size_t frameSize) {
    Request request;
    request.length = frameSize;
    request.frame[kCommandOffset] = command;
    request.frame[kPacketOffset] = 0x01;
    request.frame[kLengthOffset] = lengthByte;
    return request;
}

}  // namespace vellomir
