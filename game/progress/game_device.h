#pragma once
// The device services the game uses (language, vibration, web addresses, the date): one
// process-wide instance the app hands over; without one, a default that reads the process
// environment and vibrates only in the log.
namespace bx {
class Device;
}

namespace brondix {

void UseGameDevice(bx::Device* device);
bx::Device& GameDevice();

}  // namespace brondix
