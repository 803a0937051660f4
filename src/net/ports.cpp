/*
 * Hands out one set of hooks, created on first use and never destroyed.
 */
#include "net/ports.h"

NetPorts& NetPorts::Get() {
  static NetPorts& ports = *new NetPorts;
  return ports;
}
