#pragma once

// Stands in the place of a missing second event argument: ZEvent<A, ZNullTypelist> is an event of
// one argument.
struct ZNullTypelist
{
};
