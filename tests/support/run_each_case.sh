#!/bin/sh
# run_each_case.sh PROGRAM FILTER: runs a GoogleTest program once for each case the filter selects, each
# in a process of its own. The web engine starts once in a process and never again after its
# application object is gone, and every road case makes its own application object.
program=$1
filter=$2
cases=$("$program" --gtest_list_tests --gtest_filter="$filter" | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
if [ -z "$cases" ]; then
    echo "no case matches $filter"
    exit 1
fi
status=0
for each in $cases; do
    "$program" --gtest_filter="$each" || status=1
done
exit $status
