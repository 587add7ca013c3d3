#!/bin/sh
# run_each_case.sh PROGRAM FILTER [SHARD SHARDS]: runs a GoogleTest program once for each case the filter
# selects, each in a process of its own; with SHARD and SHARDS, only every SHARDS-th case from the
# SHARD-th (counted from 0). The web engine starts once in a process and never again after its
# application object is gone, and every road case makes its own application object.
program=$1
filter=$2
shard=${3:-0}
shards=${4:-1}
cases=$("$program" --gtest_list_tests --gtest_filter="$filter" | awk -v shard="$shard" -v shards="$shards" \
    '/^[^ ]/ { suite = $1 } /^  / { if (n++ % shards == shard) print suite $1 }')
if [ -z "$cases" ]; then
    echo "no case matches $filter (shard $shard of $shards)"
    exit 1
fi
status=0
for each in $cases; do
    "$program" --gtest_filter="$each" || status=1
done
exit $status
