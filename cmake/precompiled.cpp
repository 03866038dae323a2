// The owner of the shared precompiled headers: every library and test reuses them.
