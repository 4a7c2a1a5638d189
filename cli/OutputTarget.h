#pragma once
// What `-o PATH` names, decided before anything is written: a descriptor
// already open (standard output), something to write straight into (a device, a FIFO, /dev/stdout,
// a process substitution), or a regular file (existing or new) to replace as a whole. A symbolic
// link is followed to the file it names, so that the link stays and its target gets the new
// content.

#include <string>

namespace quillon::host {

// Descriptor: one this process already holds (standard output, or what
// /dev/stdout, /dev/fd/N and /proc/self/fd/N name), written as it is, so that
// a shell's `>>` keeps its append and a `> file` its truncation.
enum class OutputKind { Descriptor, Direct, Replace };

struct OutputTarget {
    OutputKind kind = OutputKind::Descriptor;
    std::string name; // as the user wrote it, for messages
    std::string file; // the file opened or replaced: symbolic links followed
    int descriptor = 1;
};

// Throws HostError (input/output) for a directory or a link loop.
OutputTarget ResolveOutputTarget(const std::string& path);

// Refuses (HostError, usage) an output that is the cases file itself:
// replacing it would destroy the input while it is read.
void RefuseOutputOntoInput(const std::string& output, const std::string& cases);

} // namespace quillon::host
