// The one source of a target that only makes a precompiled header which other targets reuse.
