// Command consumer loads the example workbooks through the generated package
// and prints a few typed rows.
//
//	consumer [workbook directory]   (default examples/workbooks)
package main

import (
	"fmt"
	"os"

	"sheetgen.dev/examples/out"
)

func main() {
	readPath := "examples/workbooks"
	if len(os.Args) > 1 {
		readPath = os.Args[1]
	}
	if err := out.Start(readPath); err != nil {
		fmt.Fprintln(os.Stderr, "consumer:", err)
		os.Exit(1)
	}
	for _, h := range rows[out.Hero]("hero", 3) {
		fmt.Printf("hero %d %s: job %d, star %d, crit rate %.2f, skills %v, talents %v\n",
			h.Id, h.Name, h.Job, h.Star, h.CritRate, h.SkillIds, h.TalentIds)
	}
	for _, it := range rows[out.Item]("item", 3) {
		fmt.Printf("item %d %s: type %d, quality %d, sells for %d, effects %v\n",
			it.Id, it.Name, it.ItemType, it.Quality, it.SellPrice, it.EffectIds)
	}
	for _, d := range rows[out.ItemDrop]("itemDrop", 2) {
		fmt.Printf("drop %d: items %v, weights %v, %d times at rate %.2f\n",
			d.Id, d.ItemIds, d.Weights, d.DropTimes, d.DropRate)
	}
	for _, s := range rows[out.Shop]("shop", 4) {
		fmt.Printf("shop %d %s: type %d, refresh every %dh, cost %v\n",
			s.Id, s.Name, s.ShopType, s.RefreshHours, s.RefreshCost)
	}
}

// rows gives up to n rows of a worksheet as values of its struct type.
func rows[T any](sheet string, n int) []T {
	var list []T
	for _, v := range out.Cfg_GetConfig(sheet) {
		if len(list) == n {
			break
		}
		list = append(list, v.(T))
	}
	return list
}
