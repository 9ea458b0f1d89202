
func ReadItemXls(readPath, fileName, sheetName string) ([]interface{},error) {
	xlsx1, err := excelize.OpenFile(readPath + "//" + fileName)
	if err != nil {
		return nil,err
	}
	defer xlsx1.Close()
	rows, err := xlsx1.GetRows(sheetName)
	if err != nil {
		return nil,err
	}

	var arr []interface{}
	err = qmvExcel.NewExcelStructDefault().SetPointerStruct(&Item{}).RowsAllProcess(rows, func(maps map[string]interface{}) error {
		var ptr Item
		// map 转 结构体
		if err2 := mapstructure.Decode(maps, &ptr); err2 != nil {
			return err2
		}
		arr = append(arr, ptr)
		return nil
	})

	return arr,err
}
