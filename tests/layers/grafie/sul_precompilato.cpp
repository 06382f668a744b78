// Must be refused in a layer without widgets built on the precompiled header of one with them: it opens
// Qt Widgets without naming a header.
