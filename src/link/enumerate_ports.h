#pragma once
#include "link/port_record.h"

// Empties list and fills it with the machine's serial ports (from sysfs, in
// natural name order: ttyACM0, ttyS0, ttyUSB0, ttyUSB1), then the virtual
// products that running programs serve (COM201 up). Each usable port gets its
// COM number from the port map and a friendly name ending in " (COMn)".
// A failure raises JException with its text; list keeps what was found before.
void EnumeratePorts(PortList& list);

// The completion every record gets: an empty friendly name becomes the port
// name; an empty description becomes the friendly name, cut before its first
// " (" when that is past the start and the first ')' is the last character
// ("Communications Port (COM1)" -> "Communications Port").
void CompletePortRecord(PortRecord& record);
