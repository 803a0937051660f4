// Plugs the screens into the ports through which the connections and the role model reach them.
#pragma once

void PlugPorts();
