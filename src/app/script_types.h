// What scripts can see: the host types of the four registration lists, and the ports the script host fills.
#pragma once

// Once, before the first script runs.
void PlugScriptHost();
