#!/usr/bin/env python3
"""A native check that ends with the exit code it is given."""
import sys

sys.exit(int(sys.argv[1]))
