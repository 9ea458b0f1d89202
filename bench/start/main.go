// Command start loads a workbook directory through a generated objs.go, as a consuming program
// does at its start, and says how many worksheets and rows it kept. With -cpuprofile it writes a
// CPU profile of the load.
package main

import (
	"flag"
	"fmt"
	"os"
	"runtime/pprof"

	"benchstart/cfg"
)

func main() {
	profile := flag.String("cpuprofile", "", "write a CPU profile of Start to this file")
	flag.Parse()
	if flag.NArg() != 1 {
		fmt.Fprintln(os.Stderr, "usage: start [-cpuprofile FILE] DIR")
		os.Exit(2)
	}
	if *profile != "" {
		f, err := os.Create(*profile)
		if err != nil {
			fmt.Fprintln(os.Stderr, err)
			os.Exit(1)
		}
		defer f.Close()
		if err := pprof.StartCPUProfile(f); err != nil {
			fmt.Fprintln(os.Stderr, err)
			os.Exit(1)
		}
		defer pprof.StopCPUProfile()
	}
	// Start prints one line per loaded worksheet; those go to standard output, the summary to
	// standard error.
	if err := cfg.Start(flag.Arg(0)); err != nil {
		fmt.Fprintln(os.Stderr, "Start:", err)
		os.Exit(1)
	}
	fmt.Fprintf(os.Stderr, "loaded %d rows\n", cfg.LoadedRows())
}
